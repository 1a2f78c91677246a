#pragma once
#include <optional>
#include <string>

namespace tf {

// Five tiers for each of eight mode groups, in this order: Brixel (classic), Plus, Hexa, Tetris, Bomb,
// Timer, Pop, Color.
enum class AchievementsType : int {
    PrimaryBrixel, IntermediateBrixel, AdvanceBrixel, KingBrixel, King2Brixel,
    PrimaryPlus, IntermediatePlus, AdvancePlus, KingPlus, King2Plus,
    PrimaryHexa, IntermediateHexa, AdvanceHexa, KingHexa, King2Hexa,
    PrimaryTetris, IntermediateTetris, AdvanceTetris, KingTetris, King2Tetris,
    PrimaryBomb, IntermediateBomb, AdvanceBomb, KingBomb, King2Bomb,
    PrimaryTimer, IntermediateTimer, AdvanceTimer, KingTimer, King2Timer,
    PrimaryPop, IntermediatePop, AdvancePop, KingPop, King2Pop,
    PrimaryColor, IntermediateColor, AdvanceColor, KingColor, King2Color,
};

constexpr int kAchievementsCount = 40;
constexpr int kAchievementTiers = 5;

// The member name ("KingHexa"), used in the preference keys and the text keys.
std::string AchievementsTypeName(AchievementsType type);
std::optional<AchievementsType> AchievementsTypeFromId(int id);
inline int AchievementId(AchievementsType type) { return static_cast<int>(type); }
inline int AchievementTier(AchievementsType type) { return AchievementId(type) % kAchievementTiers; }

}  // namespace tf
