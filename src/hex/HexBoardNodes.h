#pragma once
#include <string>

#include "engine/util/Math.h"

namespace tf {

class Node;
struct HexBoardLayout;

// The hex board's scene: one node "Block_<row>_<column>" per cell of the layout, a whole hexagon
// tile at the cell's centre with the empty-cell sprite and an exact hexagonal hit area. The tiles
// touch, so every point over the board lies in exactly one cell and a point outside them in none.
class HexBoardNodes {
  public:
    static void Build(Node& board, const HexBoardLayout& layout, const std::string& sprite, Color tint);
};

}  // namespace tf
