/*
 * Checks line detection on small boards drawn as strings, where the expected cells can be read off
 * the picture. FakeBoard answers the cell lookups; the first test covers single walks and rows,
 * the second the combined result of Detect.
 */
#include <gtest/gtest.h>

#include <map>

#include "hex/HexLines.h"

namespace tf {
namespace {

using Cell = std::pair<int, int>;

// A board of a few cells: '.' hole, 'o' empty, 'x' filled.
struct FakeBoard {
    struct Rec {
        bool isFilled;
    };
    std::map<Cell, Rec> cells;
    explicit FakeBoard(std::initializer_list<const char*> rows) {
        int r = 0;
        for (const char* row : rows) {
            // Holes advance the column without storing a cell, so "x.xo" yields columns 0, 2 and
            // 3.
            for (int c = 0; row[c]; ++c)
                if (row[c] != '.') cells[{r, c}] = {row[c] == 'x'};
            ++r;
        }
    }
    // Null stands for a hole and for any position off the board, negative ones included, so a walk
    // may pass through both.
    const Rec* GetBlockData(int r, int c) const {
        auto it = cells.find({r, c});
        return it == cells.end() ? nullptr : &it->second;
    }
};

TEST(HexLines, FullnessSkipsHolesAndNeedsACell) {
    FakeBoard board({"x.xo", "x..o", "xxxx", "...."});
    struct Case {
        const char* what;
        // The braces give start row, row step, start column, column step, last row, last column:
        // {0, 1, 2, -1, 3, 3} visits (0,2), (1,1), (2,0), (3,-1).
        RowColumnData line;
        bool full;
        std::vector<Cell> cells;
    } cases[] = {
        {"column through a hole", {0, 1, 0, 0, 3, 3}, true, {{0, 0}, {1, 0}, {2, 0}}},
        {"column with an empty cell", {0, 1, 3, 0, 3, 3}, false, {}},
        {"only holes on the walk", {0, 1, 1, 0, 1, 3}, false, {}},
        {"starts off the board", {-3, 1, 2, 0, 2, 3}, true, {{0, 2}, {2, 2}}},
        {"column below 0 is a miss", {0, 1, 2, -1, 3, 3}, true, {{0, 2}, {2, 0}}},
        {"ends through the column bound", {2, 0, 0, 1, 8, 2}, true, {{2, 0}, {2, 1}, {2, 2}}},
    };
    for (const Case& k : cases) {
        // A line that fails must also leave no partial cells behind: column 3 is rejected with
        // just this entry in the list.
        std::vector<Cell> out{{9, 9}};  // cells already listed stay
        EXPECT_EQ(HexLines::SlantedLine(board, k.line, out), k.full) << k.what;
        std::vector<Cell> expected{{9, 9}};
        expected.insert(expected.end(), k.cells.begin(), k.cells.end());
        EXPECT_EQ(out, expected) << k.what;
    }
    std::vector<Cell> row;
    EXPECT_TRUE(HexLines::Row(board, 2, 4, row));
    EXPECT_FALSE(HexLines::Row(board, 3, 4, row));  // a row with no cell
    EXPECT_FALSE(HexLines::Row(board, 0, 4, row));
    // Still the four cells of row 2: row 0 has filled cells before its empty one, yet adds none.
    EXPECT_EQ(row.size(), 4u);
}

// Detection order is the first list, the second, then rows; a crossing cell is listed per line.
TEST(HexLines, DetectionListsACrossingCellOncePerLine) {
    FakeBoard board({"xo", "xx"});
    std::vector<RowColumnData> first{{0, 1, 0, 0, 1, 1}, {0, 1, 1, 0, 1, 1}};  // columns 0 and 1
    std::vector<RowColumnData> second{{0, 1, 1, -1, 1, 1}};                    // (0,1) (1,0)
    HexLines::Found f = HexLines::Detect(board, first, second, 2, 2);
    // Column 0 and row 1 are full; the empty (0,1) spoils column 1, the slanted line and row 0.
    EXPECT_EQ(f.lines, 2);
    EXPECT_EQ(f.cells, (std::vector<Cell>{{0, 0}, {1, 0}, {1, 0}, {1, 1}}));
    board.cells[{0, 1}].isFilled = true;
    f = HexLines::Detect(board, first, second, 2, 2);
    // Two columns, one slanted line and two rows, each with two cells, give ten entries for four
    // cells; (0,1) and (1,0) appear three times.
    EXPECT_EQ(f.lines, 5);
    EXPECT_EQ(f.cells, (std::vector<Cell>{
                           {0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 0}, {1, 1}}));
}

}  // namespace
}  // namespace tf
