#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/util/Math.h"
#include "grid/BlockColorName.h"
#include "grid/BlockData.h"
#include "grid/BlockImageDetails.h"
#include "grid/BlockShape.h"
#include "grid/BombModedetails.h"
#include "grid/ItemModedetails.h"

namespace tf {

class BoardView;
class CellStore;

// A board of cells on a rows x columns index space: the cell records with their rule state
// (filled, colour, bomb or coin), the fit rule and placement. It runs without a screen: a view,
// when given, only shows what the records say, and a store, when given, records each change.
// The square grid's board builds on it; the hex board uses it on its 9 x 9 space with holes.
class CellBoard {
  public:
    CellBoard() = default;
    virtual ~CellBoard() = default;
    CellBoard(const CellBoard&) = delete;
    CellBoard& operator=(const CellBoard&) = delete;

    int TotalRows = 10;
    int TotalColumns = 10;
    std::vector<BlockData> BlockList;
    std::vector<BombModedetails> bombPlacingDetails;
    std::vector<ItemModedetails> itemPlacingDetails;

    // How the view shows the cells.
    std::string blockTrayImage = "cell_empty";
    std::string dynamiteImage = "dynamite";
    std::string coinImage = "coin";
    // Empty-cell tints: 0 dark theme, 1 light theme.
    std::array<Color, 2> ThemeColors{Color::Bytes(0x2C, 0x33, 0x44), Color::Bytes(0xD9, 0xDE, 0xE8)};
    std::vector<BlockImageDetails> blockImageList = DefaultBlockImageList();
    Color blockColor = ThemeColors[1];

    BoardView* view = nullptr;
    CellStore* store = nullptr;

    // Whether the index space has a cell at (row, column): inside the size and, with a view, where
    // the view has one (its holes are the board's); without a view, everywhere inside.
    bool HasCellAt(int row, int column) const;
    // A fresh empty record for every cell of the index space, row-major; ids run over the whole
    // space, holes included.
    void BuildEmptyCells();

    BlockData* GetBlockData(int row, int column);
    const BlockData* GetBlockData(int row, int column) const;
    // (row, column) from a cell object's name "Block_<row>_<column>"; nothing when it does not parse.
    static std::optional<std::pair<int, int>> ResolveCellName(std::string_view name);
    static std::string CellName(int row, int column);

    // Fit rule: the anchor (row, column) exists and is empty, and so is every target.
    bool CheckForEmptyBlocks(const BlockShape& shape, int row, int column) const;
    // The same; `targets` receives the target cells in list order when it fits (the preview tints them).
    bool CheckForEmptyBlocks(const BlockShape& shape, int row, int column, std::vector<BlockData*>& targets);
    bool CheckForEmptyBlocks(const BlockShape& shape, std::string_view cellName) const;
    // Some empty cell in row-major order takes the shape.
    bool FitsAnywhere(const BlockShape& shape) const;
    // Writes the shape into the board at an anchor that passed the fit rule. Returns the number of
    // placed cells for scoring: the cell-list length.
    int PlaceShape(const BlockShape& shape, int row, int column);

    // What a cell shows to a match rule: its mark, else its colour (NONE when empty). Two cells
    // match when their faces are equal.
    static int Face(const BlockData& cell);

    // Cell appearance.
    void SetEmptyLook(BlockData& cell) const;
    // Empty cell, recorded as NONE.
    void EmptyCell(BlockData& cell);
    // Filled with the colour, recorded.
    void FillCell(BlockData& cell, BlockColorName color);
    // A bomb (or coin) on a cell: the mark, the look with its counter, the entry and the record.
    BombModedetails& AddBomb(BlockData& cell, int counter);
    ItemModedetails& AddItem(BlockData& cell, int counter);
    BombModedetails* FindBomb(int row, int column);
    ItemModedetails* FindItem(int row, int column);
    // Removes the bomb entry and record on the cell; a cell still marked as a bomb gets the empty
    // look and loses its counter. True when such a marked bomb was removed (it counts as defused).
    bool RemoveBombAt(int row, int column);
    // The same for a coin; the coins to pay out when the cell was still marked.
    std::optional<int> RemoveItemAt(int row, int column);
    // Every bomb entry: a marked cell gets the empty look and loses its counter; the list empties.
    void ClearBombEntries();
    // The same for the coin entries.
    void ClearItemEntries();

  protected:
    CellView* FindView(int row, int column) const;
    // Shows the cell as a bomb or coin cell with its counter, and marks it.
    void ShowCounterCell(BlockData& cell, CellMark mark, int counter);
    // Marks the cells of the entries again after the records were rebuilt.
    void RemarkEntries();
    void RebuildIndex();

  private:
    void Unmark(int row, int column);
    // Position in BlockList by row * TotalColumns + column; -1 where there is no cell.
    std::vector<int> index_;
};

}  // namespace tf
