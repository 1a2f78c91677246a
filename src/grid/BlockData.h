#pragma once

namespace tf {

class CellView;

// One board cell. `block` is the cell's presentation, owned by the board view.
struct BlockData {
    int blockId = 0;
    int rowId = 0;
    int columnId = 0;
    bool isFilled = false;
    CellView* block = nullptr;
};

}  // namespace tf
