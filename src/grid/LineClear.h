#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/time/Routine.h"

namespace tf {

class CellBoard;

// The line clear the grid games share: the full lines of a board, and the clear that takes them
// one cell per frame.
class LineClear {
  public:
    using Cell = std::pair<int, int>;
    // 0.01 s between two cells: one cell per frame at 60 frames per second.
    static constexpr double kCellPause = 0.01;

    // The cells of the board's full columns, then its full rows, each line in order, all judged
    // on the board as it is (a crossing cell is listed twice). `onLine(column)` hears of each line.
    static std::vector<Cell> FullRowsAndColumns(const CellBoard& board, int& lines,
                                                const std::function<void(bool column)>& onLine = {});
    // Clears the cells one after another (`clearOne` for each), kCellPause apart.
    static Routine ClearCells(std::vector<Cell> cells, std::function<void(int row, int column)> clearOne);
};

}  // namespace tf
