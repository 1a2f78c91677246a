#pragma once
#include <array>
#include <functional>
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
class GameDataManager;

// The square-grid board: the cell records, the fit rule, placement, and the three ways the board
// is rebuilt (from the saved document, empty, from the previous-move snapshot). Cells are drawn
// through a BoardView; the document is the saved-game manager's.
class BlockManager {
  public:
    // What the board asks of its game screen. Unset hooks are skipped.
    struct Hooks {
        // Score := value, and the score text shows it.
        std::function<void(int)> setScore;
        // Timer mode: restart the timer with this many seconds left.
        std::function<void(int)> restartTimer;
        // Timer mode: add seconds to the timer (clamped by the timer).
        std::function<void(int)> addTime;
        std::function<void()> hideUndo;
        // Refill the tray with the revive shapes (the tray's SpawnSuggetedBlocks(true)).
        std::function<void()> spawnReviveShapes;
    };

    BlockManager();
    ~BlockManager();
    BlockManager(const BlockManager&) = delete;
    BlockManager& operator=(const BlockManager&) = delete;

    int TotalRows = 10;
    int TotalColumns = 10;
    std::vector<BlockData> BlockList;
    std::vector<BombModedetails> bombPlacingDetails;
    std::vector<ItemModedetails> itemPlacingDetails;

    // Configured look.
    std::string blockTrayImage = "cell_empty";
    std::string dynamiteImage = "dynamite";
    std::string coinImage = "coin";
    // Empty-cell tints: 0 dark theme, 1 light theme.
    std::array<Color, 2> ThemeColors{Color::Bytes(0x2C, 0x33, 0x44), Color::Bytes(0xD9, 0xDE, 0xE8)};
    std::vector<BlockImageDetails> blockImageList = DefaultBlockImageList();
    Color blockColor = ThemeColors[1];

    BoardView* view = nullptr;
    Hooks hooks;

    // The board became active: size from the mode and tutorial flag, the empty tint from the theme.
    void OnEnable(bool isDarkTheme);
    void OnThemeChanged(bool isDarkTheme);

    void InitializeBlocks();
    void ReInitializeBlocks();
    void ProcessUndo();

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
    // Writes the shape into the board and the document at an anchor that passed the fit rule.
    // Returns the number of placed cells for scoring: the cell-list length.
    int PlaceShape(const BlockShape& shape, int row, int column);

    // Cell appearance.
    void SetEmptyLook(BlockData& cell) const;
    // Empty cell, written into the document as "NONE".
    void EmptyCell(BlockData& cell);
    // Filled with the colour's sprite, written into the document.
    void FillCell(BlockData& cell, BlockColorName color);
    // A bomb (or coin) on a cell: the sprite, a counter label, the entry and the document element.
    BombModedetails& AddBomb(BlockData& cell, int counter);
    ItemModedetails& AddItem(BlockData& cell, int counter);
    BombModedetails* FindBomb(int row, int column);
    ItemModedetails* FindItem(int row, int column);
    // Removes the bomb entry and document element on the cell; a labelled cell gets the empty look
    // and loses its label. True when a labelled bomb was removed (it counts as defused).
    bool RemoveBombAt(int row, int column);
    // The same for a coin; the coins to pay out when the cell carried a label.
    std::optional<int> RemoveItemAt(int row, int column);
    // Every bomb entry: a labelled cell gets the empty look and loses its label; the list empties.
    void ClearBombEntries();
    // The same for the coin entries.
    void ClearItemEntries();

  private:
    void ShowCounterCell(BlockData& cell, const std::string& sprite, int counter);
    GameDataManager& Doc() const;
    CellView* FindView(int row, int column) const;
    // Reads the cell's elements of the current document into its record, its look and the entry
    // lists (the "block" element first, so the entries copy the filled state).
    void ApplyDocument(BlockData& cell);
    void RebuildIndex();

    // Position in BlockList by row * TotalColumns + column; -1 where there is no cell.
    std::vector<int> index_;
};

}  // namespace tf
