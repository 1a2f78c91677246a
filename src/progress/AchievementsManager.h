#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "progress/AchievementsType.h"

namespace tf {

class Context;

// The catalogue of score achievements and the player's progress on them. Progress is the best
// single-game score per entry; it never decreases.
class AchievementsManager {
public:
    struct Model {
        int achievementsType = 0;
        std::string title;
        std::string subtitle;
        int currentValue = 0;
        int targetValue = 0;
        int RewardValue = 0;
        int hasReward = 0;
        int medalLevel = 0;
    };

    explicit AchievementsManager(Context& ctx);
    static AchievementsManager& Instance();

    // Built once, on first use, with the localized titles.
    const std::map<AchievementsType, Model>& AchievementsDatas();
    const Model& Entry(AchievementsType type);
    // Ids 0-14 and 20-39: the falling-block entries are never shown.
    static const std::vector<AchievementsType>& AchievementsOrder();
    static bool InOrder(AchievementsType type);

    int GetCurrentValue(AchievementsType type) const;
    // Stores `value` only when it is greater than the stored one; true when it did.
    bool SetCurrentValue(AchievementsType type, int value);
    int GetAchievementsTypeReward(AchievementsType type) const;
    void SetAchievementsTypeReward(AchievementsType type, int value);
    int GetShowAchievementsType(AchievementsType type) const;
    void SetShowAchievementsType(AchievementsType type, int value);
    int GetShowGPAchievementsType(const std::string& identifier) const;
    void SetShowGPAchievementsType(const std::string& identifier, int value);

    // Progress in percent, truncated, capped at 100.
    int RateValue(AchievementsType type) const;
    // The running score of the current mode's game, every time it changes.
    void SetUnlockAchievements(int score);
    void SetUnlockAchievements(GameMode mode, int score);
    // Announces a reached entry of the display order once.
    void CheckUnlockAchievements(AchievementsType type);
    // Some shown entry is reached and its reward not yet claimed.
    bool HasReward() const;
    // The platform achievement's identifier; "" for entries without one.
    std::string PlatformId(AchievementsType type) const;

    // Opens the announcement; by default the tip popup of the screen stack.
    std::function<void(AchievementsType)> announce;
    // Asks the game service to unlock a platform achievement; by default the social manager.
    std::function<void(const std::string& id)> unlockPlatform;

    static constexpr const char* kConfigResource = "config/achievements.json";

private:
    void LoadPlatformIds();
    static bool NewBestOnly(AchievementsType type);
    static int Target(int tier);
    static int Reward(int tier);

    Context& ctx_;
    std::map<AchievementsType, Model> datas_;
    std::array<std::string, kAchievementsCount> platformIds_{};
};

}  // namespace tf
