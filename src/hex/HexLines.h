#pragma once
#include <utility>
#include <vector>

#include "hex/RowColumnData.h"

namespace tf {

// Line fullness on the hex board, for any board whose GetBlockData(row, column) gives a cell
// record with `isFilled`, or null at a hole or off the board.
class HexLines {
  public:
    using Cell = std::pair<int, int>;
    // A walk gives up after this many steps (a malformed entry cannot run for ever).
    static constexpr int kMaxWalk = 64;

    struct Found {
        // The cells of every full line in detection order; a cell on two full lines is listed twice.
        std::vector<Cell> cells;
        int lines = 0;
    };

    // The full line's cells in walk order, appended to `out`; false (nothing appended) when an
    // existing cell on the walk is empty or the walk meets no cell at all. Holes are skipped.
    template <class Board>
    static bool SlantedLine(const Board& board, const RowColumnData& line, std::vector<Cell>& out) {
        const size_t start = out.size();
        int row = line.RowStartIndex, column = line.columnStartIndex;
        for (int step = 0; step < kMaxWalk && row <= line.rowLastElement && column <= line.columnLastElement;
             ++step, row += line.AddtoRow, column += line.AddtoColumn) {
            const auto* cell = board.GetBlockData(row, column);
            if (!cell) continue;
            if (!cell->isFilled) {
                out.resize(start);
                return false;
            }
            out.push_back({row, column});
        }
        return out.size() > start;
    }

    // Row `row` in column order, with the same rule.
    template <class Board>
    static bool Row(const Board& board, int row, int columns, std::vector<Cell>& out) {
        const size_t start = out.size();
        for (int column = 0; column < columns; ++column) {
            const auto* cell = board.GetBlockData(row, column);
            if (!cell) continue;
            if (!cell->isFilled) {
                out.resize(start);
                return false;
            }
            out.push_back({row, column});
        }
        return out.size() > start;
    }

    // Every full line on the board as it is now: the first list, the second list, then the rows.
    template <class Board>
    static Found Detect(const Board& board, const std::vector<RowColumnData>& column1List,
                        const std::vector<RowColumnData>& column2List, int rows, int columns) {
        Found found;
        for (const auto* list : {&column1List, &column2List})
            for (const RowColumnData& line : *list)
                if (SlantedLine(board, line, found.cells)) ++found.lines;
        for (int r = 0; r < rows; ++r)
            if (Row(board, r, columns, found.cells)) ++found.lines;
        return found;
    }
};

}  // namespace tf
