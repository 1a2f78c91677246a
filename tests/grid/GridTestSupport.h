/*
 * Gives the grid tests a board, cells and a tray that need no scene nodes: the fakes store what
 * they are told and tests read the public fields back. BoardTest joins them by handing a FakeBoard
 * to a real BlockManager as its view. ShapeOf and TemplateOf build blocks from lists of offsets,
 * and LogCapture fixes the line format that log assertions compare with.
 */
#pragma once
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/GameDataManager.h"
#include "core/GameState.h"
#include "grid/Block.h"
#include "grid/BlockManager.h"
#include "grid/BlockTrayManager.h"
#include "grid/BoardView.h"
#include "grid/CellView.h"
#include "support/LogCapture.h"
#include "support/TestContext.h"

namespace tf::test {

class FakeCell : public CellView {
  public:
    void SetSprite(const std::string& s) override { sprite = s; }
    std::string SpriteName() const override { return sprite; }
    void SetTint(Color c) override { tint = c; }
    Color Tint() const override { return tint; }
    void AttachLabel(const std::string& text) override { label = text; }
    // Changes an attached label only. Setting text on a bare cell leaves it without a label, so
    // HasLabel stays false.
    void SetLabelText(const std::string& text) override {
        if (label) label = text;
    }
    void RemoveLabel() override { label.reset(); }
    bool HasLabel() const override { return label.has_value(); }

    // A start value that lets a test tell a cell whose sprite was never set from one that was
    // given a name.
    std::string sprite = "unset";
    Color tint{0, 0, 0, 0};
    std::optional<std::string> label;
};

// A rows x columns layout; `holes` have no cell object.
class FakeBoard : public BoardView {
  public:
    // A hole gets no map entry, so FindCell returns null there, as it does outside the board.
    // FakeBoard(2, 2, {{0, 1}}) holds three cells.
    FakeBoard(int rows, int columns, std::set<std::pair<int, int>> holes = {}) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (!holes.count({r, c})) cells[{r, c}] = std::make_unique<FakeCell>();
    }
    CellView* FindCell(int row, int column) override { return Cell(row, column); }
    // The same lookup as FindCell but with the concrete type, so tests can read the fields. The
    // board keeps ownership of the cell.
    FakeCell* Cell(int row, int column) {
        auto it = cells.find({row, column});
        return it == cells.end() ? nullptr : it->second.get();
    }
    std::map<std::pair<int, int>, std::unique_ptr<FakeCell>> cells;
};

// Records what the tray asked its presentation to do.
class FakeTray : public BlockTrayManager::View {
  public:
    void ShowShape(int slot, const Block&, const std::string& name) override {
        shown.push_back({slot, name});
    }
    void RemoveShape(int slot) override { removed.push_back(slot); }
    void MoveShape(int from, int to, float) override { moved.push_back({from, to}); }
    // The start position is cut to a whole number, so 12.9 is recorded as 12; the last argument is
    // not recorded.
    void SlideIn(int slot, float fromX, float) override { slid.push_back({slot, static_cast<int>(fromX)}); }
    void PlayEntrance(float) override { ++entrances; }

    std::vector<std::pair<int, std::string>> shown;
    std::vector<int> removed;
    std::vector<std::pair<int, int>> moved, slid;
    int entrances = 0;
};

inline BlockShape ShapeOf(std::initializer_list<std::pair<int, int>> offsets,
                          BlockColorName color = BlockColorName::BLUE) {
    BlockShape s;
    for (auto [r, c] : offsets) s.objectBlocksids.push_back({r, c, color});
    return s;
}

// The shape takes ShapeOf's default colour, BLUE.
inline Block TemplateOf(const std::string& name, std::initializer_list<std::pair<int, int>> offsets,
                        std::array<int, 4> weights) {
    Block b;
    b.name = name;
    b.blockProbability = weights;
    b.ObjectDetails = ShapeOf(offsets);
    return b;
}

// The grid tests read log lines as "level|text".
struct LogCapture : CapturedLog {
    LogCapture() : CapturedLog("%l|%v", 256) {}
};

// A Context with a 10 x 10 board on fake cells, built empty from a fresh document.
class BoardTest : public ContextTest {
  protected:
    BoardTest() : doc(GameDataManager::Instance()), cells(10, 10) {
        board.view = &cells;
        board.OnEnable(false);
        board.ReInitializeBlocks();
    }
    // Changes the shared game state only; the board was already built in the constructor and is
    // not rebuilt here.
    void SetMode(GameMode mode) { GameState::Get().gamePlayMode = mode; }
    // Fills every cell except the listed ones.
    void FillAllBut(std::set<std::pair<int, int>> keepEmpty) {
        // Cells listed in keepEmpty are skipped, not emptied, so one that is already filled stays
        // so. On the fresh board, keeping {{0, 0}} fills the other 99.
        for (BlockData& cell : board.BlockList)
            if (!keepEmpty.count({cell.rowId, cell.columnId})) board.FillCell(cell, BlockColorName::RED);
    }
    GameDataManager& doc;
    // Declared before `board`, so it is destroyed after it and the view pointer stays valid for
    // the board's whole life.
    FakeBoard cells;
    BlockManager board;
};

}  // namespace tf::test
