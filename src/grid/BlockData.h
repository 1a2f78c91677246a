#pragma once
#include "grid/BlockColorName.h"

namespace tf {

class CellView;

// What sits on a counter cell: a bomb (moves left) or a coin pick-up (coins paid).
enum class CellMark { None = 0, Bomb = 1, Coin = 2 };

// One board cell. The rule state (filled, colour, mark) is the model's; `block` is the cell's
// presentation, owned by the board view, and may be missing (a board without a screen).
struct BlockData {
    int blockId = 0;
    int rowId = 0;
    int columnId = 0;
    bool isFilled = false;
    CellView* block = nullptr;
    BlockColorName color = BlockColorName::NONE;
    CellMark mark = CellMark::None;
};

}  // namespace tf
