#pragma once
#include <vector>

#include "jigsaw/GameLevel.h"
#include "jigsaw/HexPos.h"

namespace tf::jigsaw {

// One piece of a level in the rules; its view keeps the tiles and follows `status`.
class Piece {
  public:
    enum class Status { Dragging = 0, OnBoard = 1, OnBottom = 2, OnTween = 3 };

    int id = 0;
    HexPos center;
    std::vector<HexPos> defaultPositions;  // the solution cells
    std::vector<HexPos> boardPositions;    // the cells it covers while on the board (tile order)
    std::vector<HexPos> tilePositions;     // each solution cell minus `center`
    std::vector<HexPos> matches;           // the slots it would cover if released now
    HexPos bottomPosition;
    Status status = Status::OnBottom;
    bool isExtra = false;

    static Piece FromDef(int id, const PieceDef& def);
    size_t TileCount() const { return defaultPositions.size(); }
    bool OnBoard() const { return status == Status::OnBoard; }
};

}  // namespace tf::jigsaw
