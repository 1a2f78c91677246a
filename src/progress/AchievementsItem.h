#pragma once
#include "engine/scene/Node.h"
#include "progress/AchievementsManager.h"

namespace tf {

// One row of the achievements list.
class AchievementsItem : public Component {
public:
    static constexpr const char* kMedals[] = {"medal_bronze", "medal_silver", "medal_gold", "medal_platinum",
                                              "medal_diamond"};

    AchievementsManager::Model model;
    // Fills the row's labels, medal, bar and buttons from `model`.
    void Fill();
    // The reward button: marks the reward claimed and opens the coin reward dialog, which pays.
    void OnGetReward();

private:
    void SetLabel(const char* path, const std::string& text) const;
    void Show(const char* path, bool shown) const;
};

}  // namespace tf
