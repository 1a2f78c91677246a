/*
 * Converts modes to names and numbers and back; both reverse lookups scan kAll, so a new mode must
 * be added there as well as to ModeName.
 */
#include "core/GameMode.h"

namespace tf {

namespace {
constexpr GameMode kAll[] = {GameMode::classic, GameMode::plus,   GameMode::timer, GameMode::bomb,
                             GameMode::pop,     GameMode::color,  GameMode::hexa,  GameMode::jigsaw,
                             GameMode::slide,   GameMode::tetris};
}

const char* ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::classic: return "classic";
        case GameMode::plus: return "plus";
        case GameMode::timer: return "timer";
        case GameMode::bomb: return "bomb";
        case GameMode::pop: return "pop";
        case GameMode::color: return "color";
        case GameMode::hexa: return "hexa";
        case GameMode::jigsaw: return "jigsaw";
        case GameMode::slide: return "slide";
        case GameMode::tetris: return "tetris";
    }
    // Reached only by a number cast to GameMode that matches no member; it then shares classic's
    // preference keys.
    return "classic";
}

std::optional<GameMode> ModeFromName(const std::string& name) {
    for (GameMode m : kAll)
        if (name == ModeName(m)) return m;
    return std::nullopt;
}

// Matches exactly: 20 gives bomb, while 0, the modeId of a fresh document, gives nullopt.
std::optional<GameMode> ModeFromValue(int value) {
    for (GameMode m : kAll)
        if (static_cast<int>(m) == value) return m;
    return std::nullopt;
}

}  // namespace tf
