#pragma once
#include <optional>
#include <string>

namespace tf {

enum class GameMode : int {
    classic = 1,
    plus = 5,
    timer = 10,
    bomb = 20,
    pop = 40,
    color = 80,
    hexa = 160,
    jigsaw = 320,
    slide = 640,
    tetris = 9999,
};

enum class OverReasonType : int { TimeOut = 0, Bomb = 1, NoPlace = 2, ContinueLevel = 3 };

// The member name, used wherever a mode becomes text (preference keys, document keys).
const char* ModeName(GameMode mode);
std::optional<GameMode> ModeFromName(const std::string& name);
std::optional<GameMode> ModeFromValue(int value);
inline int ModeValue(GameMode m) { return static_cast<int>(m); }

}  // namespace tf
