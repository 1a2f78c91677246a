/*
 * Tests the board model without a game screen: placing and emptying cells, bomb and coin marks,
 * and holes. The model changes its own cell records and passes the changes to an optional store
 * and view. A recording store shows what is written, and a fake board supplies the holes and shows
 * which sprite a cell received. The dimensions, store and view are attached before the cells are
 * built.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "grid/CellBoard.h"
#include "grid/CellStore.h"
#include "grid/GridTestSupport.h"

namespace tf {
namespace {

using test::ShapeOf;

// Records every write, as "cell r c COLOUR", "bomb r c n", ...
class RecordingStore : public CellStore {
  public:
    void WriteCell(int r, int c, BlockColorName color) override {
        Add("cell", r, c, BlockColorNameText(color));
    }
    void WriteBomb(int r, int c, int n) override { Add("bomb", r, c, std::to_string(n)); }
    void WriteItem(int r, int c, int n) override { Add("item", r, c, std::to_string(n)); }
    void RemoveBomb(int r, int c) override { Add("-bomb", r, c, ""); }
    void RemoveItem(int r, int c) override { Add("-item", r, c, ""); }
    std::vector<std::string> writes;

  private:
    // A removal passes an empty value, so its entry ends after the column, as in "-bomb 2 2", with
    // no trailing space.
    void Add(const char* what, int r, int c, const std::string& v) {
        writes.push_back(std::string(what) + " " + std::to_string(r) + " " + std::to_string(c) +
                         (v.empty() ? "" : " " + v));
    }
};

TEST(CellBoardModel, PlaysWithoutAScreenAndRecordsThroughItsStore) {
    CellBoard board;
    board.TotalRows = board.TotalColumns = 9;
    RecordingStore store;
    board.store = &store;
    board.BuildEmptyCells();
    ASSERT_EQ(board.BlockList.size(), 81u);

    const BlockShape bar = ShapeOf({{0, 0}, {0, 1}, {0, 2}});
    // From column 7 the bar needs columns 7, 8 and 9, and the last column is 8.
    EXPECT_FALSE(board.CheckForEmptyBlocks(bar, 0, 7)) << "the bar would leave the board";
    ASSERT_TRUE(board.CheckForEmptyBlocks(bar, 4, 2));
    EXPECT_EQ(board.PlaceShape(bar, 4, 2), 3);
    // The bar would need (4, 0) to (4, 2), and (4, 2) has just been filled.
    EXPECT_FALSE(board.CheckForEmptyBlocks(bar, 4, 0)) << "a filled target refuses";
    EXPECT_EQ(board.GetBlockData(4, 3)->color, BlockColorName::BLUE);
    // One write per cell, in the order of the shape. The exact list also proves that building the
    // board and the fit checks write nothing.
    EXPECT_EQ(store.writes, (std::vector<std::string>{"cell 4 2 BLUE", "cell 4 3 BLUE", "cell 4 4 BLUE"}));

    // Matching reads the model: same colour matches, a marked cell matches only its own kind.
    EXPECT_EQ(CellBoard::Face(*board.GetBlockData(4, 2)), CellBoard::Face(*board.GetBlockData(4, 4)));
    board.AddBomb(*board.GetBlockData(4, 3), 6);
    EXPECT_EQ(board.GetBlockData(4, 3)->mark, CellMark::Bomb);
    EXPECT_NE(CellBoard::Face(*board.GetBlockData(4, 3)), CellBoard::Face(*board.GetBlockData(4, 2)));
    board.FillCell(*board.GetBlockData(5, 5), BlockColorName::RED);
    EXPECT_NE(CellBoard::Face(*board.GetBlockData(5, 5)), CellBoard::Face(*board.GetBlockData(4, 2)));
    board.EmptyCell(*board.GetBlockData(5, 5));
    // An emptied cell must look the same as one that was never filled, with no trace of its former
    // colour.
    EXPECT_EQ(CellBoard::Face(*board.GetBlockData(5, 5)), CellBoard::Face(*board.GetBlockData(0, 0)));
}

TEST(CellBoardModel, BombsAndCoinsAreMarksOfTheModel) {
    CellBoard board;
    board.BuildEmptyCells();
    board.PlaceShape(ShapeOf({{0, 0}, {0, 1}}), 2, 2);
    board.AddBomb(*board.GetBlockData(2, 2), 7);
    board.AddItem(*board.GetBlockData(2, 3), 3);

    // Emptying keeps the mark, so the coin can still be collected after its cell is cleared.
    // RemoveItemAt returns the amount and removes the mark, which is why a second call finds
    // nothing.
    board.EmptyCell(*board.GetBlockData(2, 3));  // a line clear empties the cell first
    EXPECT_EQ(board.RemoveItemAt(2, 3), 3) << "the marked coin pays";
    EXPECT_EQ(board.GetBlockData(2, 3)->mark, CellMark::None);
    EXPECT_EQ(board.RemoveItemAt(2, 3), std::nullopt);

    board.BuildEmptyCells();  // the records are rebuilt; the bomb entry stays
    // The call returns false because the rebuilt cell has no mark, yet it still drops the leftover
    // entry from bombPlacingDetails.
    EXPECT_FALSE(board.RemoveBombAt(2, 2)) << "a cell that lost its mark defuses nothing";
    EXPECT_TRUE(board.bombPlacingDetails.empty());
}

TEST(CellBoardModel, TheViewsHolesAreTheBoardsHoles) {
    test::FakeBoard hex(9, 9, {{0, 0}, {0, 1}, {8, 8}});
    CellBoard board;
    board.TotalRows = board.TotalColumns = 9;
    board.view = &hex;
    board.BuildEmptyCells();
    EXPECT_EQ(board.BlockList.size(), 78u);
    EXPECT_FALSE(board.HasCellAt(0, 1));
    EXPECT_EQ(board.GetBlockData(8, 8), nullptr);
    // 8 * 9 + 7 = 79. Numbering only the existing cells would give 77, because two holes come
    // before this cell.
    EXPECT_EQ(board.GetBlockData(8, 7)->blockId, 79) << "ids run over the whole index space";
    // The anchor (0, 1) is itself a hole. In the next check the anchor (8, 7) exists, but the
    // second cell falls on the hole (8, 8).
    EXPECT_FALSE(board.CheckForEmptyBlocks(ShapeOf({{0, 0}, {0, 1}}), 0, 1)) << "no anchor on a hole";
    EXPECT_FALSE(board.CheckForEmptyBlocks(ShapeOf({{0, 0}, {0, 1}}), 8, 7)) << "no target on a hole";
    board.PlaceShape(ShapeOf({{0, 0}}, BlockColorName::GREEN), 4, 4);
    EXPECT_EQ(hex.Cell(4, 4)->sprite, BlockSprite(board.blockImageList, BlockColorName::GREEN))
        << "the view shows it";
}

}  // namespace
}  // namespace tf
