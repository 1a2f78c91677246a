#pragma once
#include "jigsaw/HexPos.h"

namespace tf::jigsaw {

// A board cell (or a piece's tile) in the rules: where it is and whether a piece lies on it.
struct Tile {
    enum class Type { Background = 0, Normal = 1, Stone = 2 };
    Type type = Type::Normal;
    bool isActive = true;
    bool hasCover = false;
    HexPos position;
    HexPos boardPosition;
    int piece = -1;  // the id of the piece a piece tile belongs to
};

}  // namespace tf::jigsaw
