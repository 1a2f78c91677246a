#pragma once

namespace tf {

class CellView;

// The presentation of a board: the cell object at (row, column), or nullptr where the layout has
// none (the hex board's holes, a cell missing from a layout).
class BoardView {
  public:
    virtual ~BoardView() = default;
    virtual CellView* FindCell(int row, int column) = 0;
};

}  // namespace tf
