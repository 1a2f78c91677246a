/*
 * Finds the jigsaw selection held by the current Context, builds the preference keys for worlds
 * and levels, and works out what the level list shows. The helpers are static and depend only on
 * their arguments and, for UnlockedLevel, the stored preferences.
 */
#include "jigsaw/GameState.h"

#include <algorithm>

#include "engine/Context.h"
#include "jigsaw/Const.h"

namespace tf::jigsaw {

GameState& GameState::Get() {
    return Context::Current().Get<GameState>();
}

std::string GameState::LevelDataKey(int w, int l) {
    return "level_data_" + std::to_string(w) + "_" + std::to_string(l);
}
std::string GameState::UnlockedKey(int w) {
    return "unlocked_level_world_" + std::to_string(w);
}
std::string GameState::NumMoveKey(int w, int l) {
    return "num_move_" + std::to_string(w) + "_" + std::to_string(l);
}
std::string GameState::GiftKey(int w, int l) {
    return "received_gift_" + std::to_string(w) + "_" + std::to_string(l);
}

int GameState::UnlockedLevel(int world) {
    return Context::Current().prefs().GetInt(UnlockedKey(world), 1);
}

// Levels count from 1 and pages from 0: level 20 is on page 0 and level 21 on page 1. A value of
// 61 would give page 3 and is clamped to 2.
int GameState::PageFor(int unlockedLevel) {
    int pages = Const::MAX_LEVEL / Const::LEVELS_PER_PAGE;
    return std::clamp((unlockedLevel - 1) / Const::LEVELS_PER_PAGE, 0, pages - 1);
}

GameState::ButtonLook GameState::LookFor(int level, int unlockedLevel) {
    if (level < unlockedLevel) return ButtonLook::Passed;
    return level == unlockedLevel ? ButtonLook::Current : ButtonLook::Locked;
}

}  // namespace tf::jigsaw
