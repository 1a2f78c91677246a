/*
 * Tests finding full lines and clearing their cells on a bare CellBoard, without a game screen.
 * The fixture fills one row and one column that cross; the first test checks the order and count
 * of the cells found, the second feeds that list to the clearing coroutine and counts its
 * callbacks frame by frame.
 */
#include <gtest/gtest.h>

#include "engine/Context.h"
#include "grid/CellBoard.h"
#include "grid/GridTestSupport.h"
#include "grid/LineClear.h"

namespace tf {
namespace {

using Cell = LineClear::Cell;

class LineClearing : public test::ContextTest {
  protected:
    // Row 3 and column 6 share the cell (3, 6), so 19 distinct cells are filled.
    LineClearing() {
        board.BuildEmptyCells();
        for (int i = 0; i < 10; ++i) {
            board.FillCell(*board.GetBlockData(3, i), BlockColorName::RED);
            board.FillCell(*board.GetBlockData(i, 6), BlockColorName::RED);
        }
    }
    CellBoard board;
};

TEST_F(LineClearing, FindsColumnsThenRowsOnTheBoardAsItIs) {
    int lines = 0;
    std::vector<bool> heard;
    std::vector<Cell> cells =
        LineClear::FullRowsAndColumns(board, lines, [&](bool column) { heard.push_back(column); });
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    ASSERT_EQ(cells.size(), 20u) << "the crossing cell is listed by both lines";
    EXPECT_EQ(cells.front(), (Cell{0, 6}));
    EXPECT_EQ(cells[10], (Cell{3, 0}));
    // This breaks row 3 only. Column 6 stays full, and `lines` is set to 1 anew, not added to the
    // earlier 2.
    board.EmptyCell(*board.GetBlockData(3, 0));
    EXPECT_EQ(LineClear::FullRowsAndColumns(board, lines).size(), 10u);
    EXPECT_EQ(lines, 1);
}

TEST_F(LineClearing, ClearsOneCellPerFrame) {
    int lines = 0;
    std::vector<Cell> cleared;
    Node* owner = Root()->CreateChild("owner");
    ctx->scheduler.Start(LineClear::ClearCells(LineClear::FullRowsAndColumns(board, lines),
                                               [&](int r, int c) {
                                                   cleared.push_back({r, c});
                                               }),
                         owner);
    EXPECT_EQ(cleared.size(), 1u) << "the first cell goes at once";
    Frames(5);
    // One at the start and one in each of 5 frames makes 6. The 30 frames that follow exceed the
    // 14 cells left, so they also show that the callbacks stop at 20.
    EXPECT_EQ(cleared.size(), 6u);
    Frames(30);
    EXPECT_EQ(cleared.size(), 20u);
}

}  // namespace
}  // namespace tf
