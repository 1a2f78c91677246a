#pragma once
#include <functional>
#include <vector>

#include "engine/util/Random.h"
#include "slide/BrickData.h"

namespace tf {

// The slide board without a screen: bricks lying in rows of NUM_COL cells, new rows drawn by level,
// gravity, full rows and the span in which a brick may slide. There is no stored grid: occupancy
// is derived from the bricks' cells.
class SlideBoard {
  public:
    static constexpr int NUM_COL = 10;
    static constexpr int BRICK_SIZE = 60;
    static constexpr int BORDER_SIZE = 2;
    // A brick at this row or higher ends the game.
    static constexpr int kTopOutRow = 13;
    // Full rows are looked for in rows 0 .. kCountedRows - 1.
    static constexpr int kCountedRows = 21;

    // How many brick types a level draws from: widths 1-2, 1-3 from level 3, 1-4 from 5, 1-5 from 7.
    static int TypeCount(int level);
    static int BrickType(Random& random, int level);

    const std::vector<BrickData>& Bricks() const { return bricks_; }
    BrickData* Find(int id);
    const BrickData* Find(int id) const;
    // The brick covering a cell, or nullptr.
    const BrickData* At(int column, int row) const;
    void Clear();

    // Appends a brick of `type` with its leftmost cell at (x, y); the newest brick is the current one.
    BrickData& SpawnABrick(int type, int x, int y);
    // A new bottom row at y = 0: a brick at column 0, one empty cell, then bricks packed side by
    // side until a draw would pass the last column (no retry). Returns the new bricks' ids.
    std::vector<int> CreateBrick(Random& random, int level);
    // The same with the types given by `drawType` (tests and replays script the draws).
    std::vector<int> CreateBrick(const std::function<int()>& drawType);
    // The tutorial board: rows 0 and 1 filled with single cells except column 5.
    void CreateGuidBrick();

    // Rows the brick would drop now: to the floor or onto the nearest cell below any of its cells.
    int DropDistance(const BrickData& brick) const;
    // One gravity pass: every falling brick, in list order, drops as far as it can against the
    // others' current rows. Returns the ids that moved.
    std::vector<int> FallStep();
    void SetFalling(bool falling);
    // Every brick one row up.
    void Raise();
    // Full rows among 0 .. 20, in the order in which they fill while the cells are counted.
    std::vector<int> GetClearRows() const;
    struct Removal {
        std::vector<int> emptied;  // taken out of the board
        std::vector<int> trimmed;  // lost some cells, still on the board
    };
    // Removes every cell in `rows`, bricks from the last to the first; empty bricks leave the board.
    Removal RemoveRows(const std::vector<int>& rows);

    // True when any brick stands above `row`.
    bool AnyAbove(int row) const;
    bool ToppedOut() const;

    // The free span of a brick in its row: the smallest and largest x it may take.
    int FindMoveMinX(const BrickData& brick) const;
    int FindMoveMaxX(const BrickData& brick) const;
    bool CanMoveLeftBrick(const BrickData& brick) const { return brick.x > FindMoveMinX(brick); }
    bool CanMoveRightBrick(const BrickData& brick) const { return brick.x < FindMoveMaxX(brick); }
    // Puts the brick at column `x` of its row; false when an id is unknown or a cell is taken.
    bool MoveBrick(int id, int x);
    // Two bricks sharing a cell, or a cell outside the columns: the board is broken.
    bool Overlaps() const;

    int CurrentBrick() const { return currentBrick_; }

  private:
    std::vector<BrickData> bricks_;
    int nextId_ = 1;
    int currentBrick_ = 0;
};

}  // namespace tf
