/*
 * Checks the slide board's rules on the data alone, without a screen or animation: how new rows
 * are dealt, how bricks fall, which rows count as full, and how far a brick may slide. Boards come
 * from scripted draws, seeded random draws, direct spawns, or pictures whose last line is row 0.
 * Falling takes two steps: bricks are marked with SetFalling, then FallStep moves those that have
 * room and returns their ids. Finding full rows and removing them are separate calls, and neither
 * one makes the bricks above drop.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "slide/SlideBoard.h"
#include "slide/SlideTestSupport.h"

namespace tf {
namespace {

using test::SlidePicture;
using Rows = std::vector<std::string>;

// The occupied columns of row 0, as a picture of that row ('#' per cell, bricks told apart by
// their ids' order: a, b, c, ...).
std::string BottomRow(const SlideBoard& board) {
    std::string row(SlideBoard::NUM_COL, '.');
    char letter = 'a';
    for (const BrickData& b : board.Bricks()) {
        // b.x is the brick's left column and p.x the cell's offset from it, so a width 2 brick at
        // column 3 marks 3 and 4. The cell's row is not looked at, so the picture is right only
        // while every brick lies in row 0.
        for (const BrickCell& p : b.parts) row[static_cast<size_t>(b.x + p.x)] = letter;
        ++letter;
    }
    return row;
}

// In the second case a takes column 0, column 1 is the gap, bbb takes 2 to 4 and cccc 5 to 8. The
// draw of width 2 would need columns 9 and 10, so the row stops there, and the last width 1 is not
// tried although it would fit. That failed draw still counts as used, which is why draws is 4 for
// three bricks.
TEST(SlideNewRow, BricksFromColumnZeroOneGapThenPackedUntilADrawWouldPassTheEdge) {
    struct Case {
        std::vector<int> widths;  // the draws, as widths
        std::string row;
        size_t draws;  // how many draws the row used
    };
    const Case cases[] = {
        {{2, 1, 2, 2, 2, 3}, "aa.bccddee", 5},  // the row ends full at the right: no sixth draw
        {{1, 3, 4, 2, 1}, "a.bbbcccc.", 4},     // width 2 would end past column 9: the row stops
        {{5, 4, 1}, "aaaaa.bbbb", 2},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1}, "a.bcdefghi", 9},
        {{5, 5}, "aaaaa.....", 2},
    };
    for (const Case& c : cases) {
        SlideBoard board;
        size_t next = 0;
        // A brick's type is its width minus 1, so the scripted widths are lowered by one. at()
        // throws when the row asks for more draws than the case lists, so an extra draw cannot
        // pass unnoticed.
        board.CreateBrick([&] { return c.widths.at(next++) - 1; });
        EXPECT_EQ(BottomRow(board), c.row);
        EXPECT_EQ(next, c.draws) << c.row;
        EXPECT_TRUE(board.GetClearRows().empty()) << "a new row is never full: " << c.row;
        EXPECT_EQ(board.CurrentBrick(), board.Bricks().back().id);
    }
}

// The number of types grows by one every second level, from 2 at level 1 to 5 at level 7, and
// stays there: level 12 still gives 5.
TEST(SlideNewRow, WidthsWidenWithTheLevel) {
    const std::pair<int, int> levels[] = {{1, 2}, {2, 2}, {3, 3}, {4, 3}, {5, 4}, {6, 4}, {7, 5}, {12, 5}};
    for (auto [level, count] : levels) {
        EXPECT_EQ(SlideBoard::TypeCount(level), count) << "level " << level;
        Random random(static_cast<uint64_t>(level));
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(SlideBoard::BrickType(random, level));
        // The set is sorted, so a size of count with 0 as the smallest and count - 1 as the
        // largest value means that exactly the types 0 to count - 1 were drawn.
        EXPECT_EQ(seen.size(), static_cast<size_t>(count)) << "level " << level;
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), count - 1);
    }
}

// One seeded generator runs through all 1600 boards, so the rows differ from board to board but a
// failure can be repeated.
TEST(SlideNewRow, DrawnRowsNeverOverlapOrFill) {
    Random random(7);
    for (int level = 1; level <= 8; ++level)
        for (int i = 0; i < 200; ++i) {
            SlideBoard board;
            board.CreateBrick(random, level);
            ASSERT_FALSE(board.Overlaps());
            ASSERT_TRUE(board.GetClearRows().empty());
            ASSERT_EQ(board.Bricks().front().x, 0);
            // The first brick starts at column 0, so its width is also the column just after it.
            // That cell must stay open, since it is what keeps a new row from being full.
            ASSERT_EQ(board.At(board.Bricks().front().Width(), 0), nullptr)
                << "the cell after the first brick";
        }
}

// Two rows of nine filled columns hold 18 bricks, so each one is a single cell.
TEST(SlideBoardTutorial, TwoRowsWithColumnFiveOpen) {
    SlideBoard board;
    board.CreateGuidBrick();
    EXPECT_EQ(board.Bricks().size(), 18u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < SlideBoard::NUM_COL; ++x)
            EXPECT_EQ(board.At(x, y) == nullptr, x == 5) << x << "," << y;
    // The brick at column 4 of row 1 moved into column 5 falls and fills the bottom row.
    const BrickData* b = board.At(4, 1);
    ASSERT_TRUE(board.MoveBrick(b->id, 5));
    board.SetFalling(true);
    board.FallStep();
    // Row 1 has now lost its cell at column 4 and still has none at column 5, so row 0 is the one
    // full row.
    EXPECT_EQ(board.GetClearRows(), std::vector<int>{0});
}

// A brick falls as a whole, so a single cell of support holds it. In the fourth case AAAA starts
// in row 3 and has B under its last cell in row 1, so it stops in row 2 although its other three
// columns are empty down to the floor.
TEST(SlideGravity, BricksDropOntoTheFloorOrTheNearestCellBelowAndStayOtherwise) {
    struct Case {
        const char* what;
        Rows before, after;
    };
    const Case cases[] = {
        {"a wide brick over a narrow gap stays",
         {"..AAA.....", "BB.CC.....", "DDDDD....."},
         {"..AAA.....", "BB.CC.....", "DDDDD....."}},
        {"a brick on another stays", {"...A......", "...B......"}, {"...A......", "...B......"}},
        {"a brick over a gap drops to the floor",
         {"....AA....", "..........", ".........."},
         {"..........", "..........", "....AA...."}},
        {"a brick drops onto the highest cell under any of its cells",
         {"AAAA......", "..........", "...B......", "...C..D..."},
         {"..........", "AAAA......", "...B......", "...C..D..."}},
        {"a stack falls together in one pass, lowest brick first",
         {"..A.......", "..B.......", "..........", "CC.DDDDD.."},
         {"..........", "..........", "..A.......", "CCBDDDDD.."}},
    };
    for (const Case& c : cases) {
        SlidePicture p(c.before);
        p.Settle();
        // The height of the expected picture sets how many rows are drawn, so empty rows on top
        // must be written out in after as well.
        EXPECT_EQ(p.Draw(static_cast<int>(c.after.size())), c.after) << c.what;
        EXPECT_FALSE(p.board.Overlaps()) << c.what;
    }
}

TEST(SlideGravity, AStackWhoseTopIsTestedFirstSettlesOverAFewPasses) {
    // The upper brick was made first, so it is tested against the lower one's old row.
    SlideBoard board;
    int upper = board.SpawnABrick(0, 2, 3).id;
    int lower = board.SpawnABrick(0, 2, 2).id;
    board.SetFalling(true);
    // The upper brick at row 3 sees the lower one still at row 2 and stays, then the lower one
    // drops two rows to the floor. The next pass takes the upper one from 3 to 1, and an empty
    // result from the third says the board is at rest. A caller must therefore repeat the step
    // until nothing moves.
    EXPECT_EQ(board.FallStep(), std::vector<int>{lower});
    EXPECT_EQ(board.Find(upper)->y, 3);
    EXPECT_EQ(board.FallStep(), std::vector<int>{upper});
    EXPECT_EQ(board.Find(upper)->y, 1);
    EXPECT_TRUE(board.FallStep().empty());
}

TEST(SlideGravity, OnlyFallingBricksMove) {
    SlidePicture p({"A.........", ".........."});
    EXPECT_TRUE(p.board.FallStep().empty());
    // The distance is measured whether or not the brick is marked as falling; the mark only
    // decides if FallStep acts on it.
    EXPECT_EQ(p.board.DropDistance(p.Brick('A')), 1);
    p.Settle();
    EXPECT_EQ(p.Brick('A').y, 0);
}

// The rows come back in the order in which their last cell was counted, not sorted by height, so a
// caller must not expect the lowest row first.
TEST(SlideRows, FullRowsInTheOrderTheyFillAndOnlyUpToRow20) {
    SlideBoard board;
    // Row 2 is made before row 0, so it fills first while the bricks are counted.
    board.SpawnABrick(4, 0, 2);
    board.SpawnABrick(4, 5, 2);
    board.SpawnABrick(4, 0, 0);
    board.SpawnABrick(4, 5, 0);
    board.SpawnABrick(4, 0, 1);
    board.SpawnABrick(3, 5, 1);  // row 1 lacks one cell
    // Type 4 is five cells wide, so this pair fills row 21, yet the row is left out of the result
    // because it lies above row 20.
    board.SpawnABrick(4, 0, 21);
    board.SpawnABrick(4, 5, 21);
    EXPECT_EQ(board.GetClearRows(), (std::vector<int>{2, 0}));
}

TEST(SlideRows, RemovingRowsTakesEveryCellThereAndEmptyBricksLeave) {
    SlidePicture p({"EE..F.....", "AAABBCCDDD", "GG........"});
    // Row 1 is the middle line of the picture. Its four bricks have no cell in another row, so
    // they all end up in emptied and none in trimmed.
    auto removal = p.board.RemoveRows({1});
    EXPECT_EQ(removal.emptied, (std::vector<int>{p.Id('D'), p.Id('C'), p.Id('B'), p.Id('A')}))
        << "from the last brick to the first";
    EXPECT_TRUE(removal.trimmed.empty());
    // E and F still hang in row 2 over the open row: removal leaves every other brick in place,
    // and the drop needs its own falling pass.
    EXPECT_EQ(p.Draw(3), (Rows{"EE..F.....", "..........", "GG........"}));
    EXPECT_EQ(p.board.Bricks().size(), 3u);
}

// Rows count from 0, so a stack may stand 13 rows high, up to row 12, before the board is over.
TEST(SlideRows, TopOutIsAtRow13NotRow12) {
    const std::pair<int, bool> cases[] = {{12, false}, {13, true}, {14, true}};
    for (auto [row, over] : cases) {
        SlideBoard board;
        board.SpawnABrick(0, 0, 0);
        board.SpawnABrick(1, 4, row);
        EXPECT_EQ(board.ToppedOut(), over) << "a brick at row " << row;
    }
}

// The limit itself is allowed: a brick in row 3 is not above 3, one in row 4 is.
TEST(SlideRows, ANewRowOnlyWhenNoBrickStandsAboveRow3) {
    SlideBoard board;
    board.SpawnABrick(0, 0, 3);
    EXPECT_FALSE(board.AnyAbove(3));
    board.SpawnABrick(0, 4, 4);
    EXPECT_TRUE(board.AnyAbove(3));
}

// min and max are positions of the brick's left column, so the right bound takes off its own
// width. For B in the first case the neighbour starts at column 7 and B is 2 wide, giving 7 - 2 =
// 5; with no neighbour the edge at 10 takes its place, so AAAAA gets 10 - 5 = 5.
TEST(SlideSpan, NeighboursAndEdgesBoundTheSpan) {
    struct Case {
        const char* row;
        char brick;
        int min, max;
    };
    const Case cases[] = {
        {"AA.BB..CC.", 'B', 2, 5},  // the example: x between 120 and 300
        {"...A......", 'A', 0, 9}, {"AAAAA.....", 'A', 0, 5}, {"....AA....", 'A', 0, 8},
        {"ABC.......", 'B', 1, 1}, {"A........B", 'B', 1, 9}, {"A........B", 'A', 0, 8},
    };
    for (const Case& c : cases) {
        SlidePicture p({c.row});
        const BrickData& b = p.Brick(c.brick);
        EXPECT_EQ(p.board.FindMoveMinX(b), c.min) << c.row << " " << c.brick;
        EXPECT_EQ(p.board.FindMoveMaxX(b), c.max) << c.row << " " << c.brick;
        // A brick can move to a side exactly when the span leaves it room there. B in "ABC" has
        // the span 1 to 1 and can move neither way.
        EXPECT_EQ(p.board.CanMoveLeftBrick(b), b.x > c.min);
        EXPECT_EQ(p.board.CanMoveRightBrick(b), b.x < c.max);
    }
}

TEST(SlideSpan, BricksInOtherRowsDoNotBound) {
    SlidePicture p({"AAAAAAAAAA", "...B......", "CCCCCCCCCC"});
    EXPECT_EQ(p.board.FindMoveMinX(p.Brick('B')), 0);
    EXPECT_EQ(p.board.FindMoveMaxX(p.Brick('B')), 9);
}

// A refused move leaves the brick where it was. Column 1 is taken by A, column 9 would put the
// second cell of B at column 10, and an id that is not on the board is answered with false too.
TEST(SlideSpan, AMoveIntoATakenCellIsRefused) {
    SlidePicture p({"AA.BB....."});
    EXPECT_FALSE(p.board.MoveBrick(p.Id('B'), 1));
    EXPECT_EQ(p.Brick('B').x, 3);
    EXPECT_TRUE(p.board.MoveBrick(p.Id('B'), 2));
    EXPECT_FALSE(p.board.MoveBrick(p.Id('B'), 9)) << "past the last column";
    EXPECT_FALSE(p.board.MoveBrick(999, 0));
}

}  // namespace
}  // namespace tf
