#pragma once
#include "grid/CellStore.h"

namespace tf {

// A cell board's record in the saved game document (GameDataManager): "block", "bomb" and "item"
// elements by row and column.
class GameDocumentStore : public CellStore {
  public:
    void WriteCell(int row, int column, BlockColorName color) override;
    void WriteBomb(int row, int column, int counter) override;
    void WriteItem(int row, int column, int counter) override;
    void RemoveBomb(int row, int column) override;
    void RemoveItem(int row, int column) override;
};

}  // namespace tf
