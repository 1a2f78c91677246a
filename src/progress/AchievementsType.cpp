/*
 * Turns an achievement id into its name and checks ids before they become enum values. Both tables
 * must keep the enum's order, because the id's remainder by five picks the tier and its quotient
 * picks the group.
 */
#include "progress/AchievementsType.h"

#include <array>

namespace tf {

namespace {
constexpr std::array<const char*, kAchievementTiers> kTiers = {"Primary", "Intermediate", "Advance", "King",
                                                               "King2"};
constexpr std::array<const char*, kAchievementsCount / kAchievementTiers> kGroups = {
    "Brixel", "Plus", "Hexa", "Tetris", "Bomb", "Timer", "Pop", "Color"};
}  // namespace

std::string AchievementsTypeName(AchievementsType type) {
    int id = AchievementId(type);
    if (id < 0 || id >= kAchievementsCount) return "";
    // Id 13 gives tier 13 % 5 = 3 and group 13 / 5 = 2, so "KingHexa".
    return std::string(kTiers[static_cast<size_t>(id % kAchievementTiers)]) +
           kGroups[static_cast<size_t>(id / kAchievementTiers)];
}

std::optional<AchievementsType> AchievementsTypeFromId(int id) {
    if (id < 0 || id >= kAchievementsCount) return std::nullopt;
    return static_cast<AchievementsType>(id);
}

}  // namespace tf
