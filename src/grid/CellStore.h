#pragma once
#include "grid/BlockColorName.h"

namespace tf {

// Where a cell board records its changes (the saved game). A board without one records nothing:
// a bot's or a test's board.
class CellStore {
  public:
    virtual ~CellStore() = default;
    virtual void WriteCell(int row, int column, BlockColorName color) = 0;
    virtual void WriteBomb(int row, int column, int counter) = 0;
    virtual void WriteItem(int row, int column, int counter) = 0;
    virtual void RemoveBomb(int row, int column) = 0;
    virtual void RemoveItem(int row, int column) = 0;
};

}  // namespace tf
