/*
 * Finds the full lines of a board and empties their cells over time. Detection finishes before
 * anything is cleared, so a cell shared by a row and a column counts for both.
 */
#include "grid/LineClear.h"

#include "grid/CellBoard.h"

namespace tf {

std::vector<LineClear::Cell> LineClear::FullRowsAndColumns(const CellBoard& board, int& lines,
                                                           const std::function<void(bool column)>& onLine) {
    std::vector<Cell> clear;
    lines = 0;
    auto detect = [&](bool column, int index) {
        std::vector<Cell> line;
        bool full = true;
        const int length = column ? board.TotalRows : board.TotalColumns;
        for (int i = 0; i < length; ++i) {
            const int row = column ? i : index, col = column ? index : i;
            const BlockData* cell = board.GetBlockData(row, col);
            // A position without a cell neither blocks a line nor joins it; a line with no cells
            // at all is not counted.
            if (!cell) continue;
            full = full && cell->isFilled;
            line.push_back({row, col});
        }
        if (line.empty() || !full) return;
        clear.insert(clear.end(), line.begin(), line.end());
        ++lines;
        if (onLine) onLine(column);
    };
    for (int c = 0; c < board.TotalColumns; ++c) detect(true, c);
    for (int r = 0; r < board.TotalRows; ++r) detect(false, r);
    return clear;
}

// Both parameters are taken by value because the coroutine goes on using them after the caller has
// returned.
Routine LineClear::ClearCells(std::vector<Cell> cells, std::function<void(int row, int column)> clearOne) {
    for (auto [row, column] : cells) {
        clearOne(row, column);
        co_await Wait(kCellPause);
    }
}

}  // namespace tf
