#pragma once
#include "grid/BlockData.h"

namespace tf {

// A coin pick-up on a cell: `counter` coins are paid when the cell is cleared by a line.
struct ItemModedetails {
    BlockData block;
    int counter = 0;
};

}  // namespace tf
