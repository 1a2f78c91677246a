#pragma once
#include "grid/BlockColorName.h"

namespace tf {

// One cell of a shape: its offset from the board cell under the shape's probe, and its colour.
struct BlockShapeDetails {
    int rowID = 0;
    int columnId = 0;
    BlockColorName blockColorName = BlockColorName::RED;
};

}  // namespace tf
