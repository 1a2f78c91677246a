/*
 * Holds the board as a flat list of bricks, each an origin plus cell offsets, and works out every
 * rule from that list. CreateBrick and CreateGuidBrick add bricks through SpawnABrick, which
 * checks no cells, so the target cells must already be free. Raise lifts the bricks, FallStep
 * drops those flagged by SetFalling, and GetClearRows supplies the rows that RemoveRows takes out.
 * Removal leaves the remaining bricks at their height; closing the gaps is left to later gravity
 * passes.
 */
#include "slide/SlideBoard.h"

#include <algorithm>

namespace tf {

namespace {

// Which brick covers each cell, for the rows in use; built for one gravity pass and kept up to date
// as bricks drop.
class Occupancy {
  public:
    // The grid is one row taller than the highest cell's index: a top cell in row 3 gives 4 rows.
    // Zero means empty, which works because brick ids start at 1.
    explicit Occupancy(const std::vector<BrickData>& bricks) {
        for (const BrickData& b : bricks)
            for (const BrickCell& p : b.parts) height_ = std::max(height_, b.y + p.y + 1);
        cells_.assign(static_cast<size_t>(SlideBoard::NUM_COL * height_), 0);
        for (const BrickData& b : bricks) Mark(b, b.id);
    }
    // Passing 0 as the id wipes the brick's cells from the grid.
    void Mark(const BrickData& b, int id) {
        for (const BrickCell& p : b.parts)
            if (int* c = Cell(b.x + p.x, b.y + p.y)) *c = id;
    }
    // Free rows under the cell (column, row) down to the floor or to another brick's cell.
    int FreeBelow(int column, int row, int self) const {
        // The scan stops at the first foreign cell: from row 5 with a blocker in row 2 it returns
        // 5 - 2 - 1 = 2. With no blocker r ends at -1 and the result is the row itself. The
        // brick's own cells count as free.
        int r = row - 1;
        for (; r >= 0; --r) {
            const int* c = Cell(column, r);
            if (c && *c != 0 && *c != self) break;
        }
        return row - r - 1;
    }

  private:
    int* Cell(int column, int row) {
        if (column < 0 || column >= SlideBoard::NUM_COL || row < 0 || row >= height_) return nullptr;
        return &cells_[static_cast<size_t>(row * SlideBoard::NUM_COL + column)];
    }
    const int* Cell(int column, int row) const { return const_cast<Occupancy*>(this)->Cell(column, row); }
    int height_ = 0;
    std::vector<int> cells_;
};

}  // namespace

int SlideBoard::TypeCount(int level) {
    if (level >= 7) return 5;
    if (level >= 5) return 4;
    if (level >= 3) return 3;
    return 2;
}

int SlideBoard::BrickType(Random& random, int level) {
    return random.Range(0, TypeCount(level));
}

// The pointer goes into the vector, so it must not be kept across a spawn or a removal.
BrickData* SlideBoard::Find(int id) {
    for (BrickData& b : bricks_)
        if (b.id == id) return &b;
    return nullptr;
}

const BrickData* SlideBoard::Find(int id) const {
    return const_cast<SlideBoard*>(this)->Find(id);
}

const BrickData* SlideBoard::At(int column, int row) const {
    for (const BrickData& b : bricks_)
        if (b.HasPart({column - b.x, row - b.y})) return &b;
    return nullptr;
}

// The id counter keeps running, so an id from before the clear never matches a brick spawned
// afterwards.
void SlideBoard::Clear() {
    bricks_.clear();
    currentBrick_ = 0;
}

// Type t is t + 1 cells wide: type 2 gets the offsets 0, 1 and 2. The returned reference is valid
// only until the list next changes.
BrickData& SlideBoard::SpawnABrick(int type, int x, int y) {
    BrickData b;
    b.id = nextId_++;
    b.brickType = std::clamp(type, 0, 4);
    b.x = x;
    b.y = y;
    for (int i = 0; i <= b.brickType; ++i) b.parts.push_back({i, 0});
    b.UpdateCorner();
    bricks_.push_back(std::move(b));
    currentBrick_ = bricks_.back().id;
    return bricks_.back();
}

std::vector<int> SlideBoard::CreateBrick(Random& random, int level) {
    return CreateBrick([&random, level] { return BrickType(random, level); });
}

// Draws 1, 2, 0, 4 give bricks on columns 0-1, 3-5 and 6; the last would end at column 11, so the
// row stops there. The gap after the first brick means a new row can never be full by itself.
std::vector<int> SlideBoard::CreateBrick(const std::function<int()>& drawType) {
    std::vector<int> made;
    int first = std::clamp(drawType(), 0, 4);
    made.push_back(SpawnABrick(first, 0, 0).id);
    int a = first + 1;  // the cell right after the first brick stays empty
    while (a < NUM_COL - 1) {
        int t = std::clamp(drawType(), 0, 4);
        int s = a + 1, e = s + t;
        if (e > NUM_COL - 1) break;
        made.push_back(SpawnABrick(t, s, 0).id);
        a = e;
    }
    return made;
}

void SlideBoard::CreateGuidBrick() {
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < NUM_COL; ++x)
            if (x != 5) SpawnABrick(0, x, y);
}

// Compares each cell with every other brick's cells in the same column and keeps the smallest gap:
// a cell in row 6 above one in row 2 allows 6 - 2 - 1 = 3.
int SlideBoard::DropDistance(const BrickData& brick) const {
    int d = brick.Row();
    for (const BrickCell& p : brick.parts) {
        int c = brick.x + p.x, r = brick.y + p.y;
        for (const BrickData& other : bricks_) {
            if (other.id == brick.id) continue;
            for (const BrickCell& q : other.parts) {
                int oc = other.x + q.x, orow = other.y + q.y;
                if (oc == c && orow < r) d = std::min(d, r - orow - 1);
            }
        }
    }
    return std::max(d, 0);
}

// One pass may not settle the board. If A in row 3 is listed before its support B in row 2, A
// stays while B drops to row 0, and A follows only in the next pass. An empty result means no
// falling brick can drop further.
std::vector<int> SlideBoard::FallStep() {
    std::vector<int> moved;
    Occupancy grid(bricks_);
    for (BrickData& b : bricks_) {
        if (!b.falling) continue;
        int d = b.Row();
        for (const BrickCell& p : b.parts) d = std::min(d, grid.FreeBelow(b.x + p.x, b.y + p.y, b.id));
        if (d <= 0) continue;
        // The old cells must be wiped before y changes, because Mark finds them from the brick's
        // current position.
        grid.Mark(b, 0);
        b.y -= d;
        grid.Mark(b, b.id);
        moved.push_back(b.id);
    }
    return moved;
}

void SlideBoard::SetFalling(bool falling) {
    for (BrickData& b : bricks_) b.falling = falling;
}

void SlideBoard::Raise() {
    for (BrickData& b : bricks_) b.y += 1;
}

std::vector<int> SlideBoard::GetClearRows() const {
    int count[kCountedRows] = {};
    std::vector<int> rows;
    for (const BrickData& b : bricks_)
        for (const BrickCell& p : b.parts) {
            int r = b.y + p.y;
            if (r < 0 || r >= kCountedRows) continue;
            // Testing for equality adds a row once, at its tenth cell. This counts cells, not
            // columns, so it relies on bricks never overlapping.
            if (++count[r] == NUM_COL) rows.push_back(r);
        }
    return rows;
}

// Row numbers stay valid throughout, since nothing shifts between rows. A brick lying in a single
// row loses all its cells at once; only one spanning several rows can end up trimmed.
SlideBoard::Removal SlideBoard::RemoveRows(const std::vector<int>& rows) {
    Removal out;
    for (int row : rows)
        for (auto it = bricks_.rbegin(); it != bricks_.rend();) {
            BrickData& b = *it;
            size_t before = b.parts.size();
            std::erase_if(b.parts, [&](const BrickCell& p) { return b.y + p.y == row; });
            if (b.parts.size() == before) {
                ++it;
                continue;
            }
            if (b.parts.empty()) {
                out.emptied.push_back(b.id);
                // A brick trimmed by an earlier row can be emptied by a later one; it must then
                // appear in the emptied list alone.
                std::erase(out.trimmed, b.id);
                // A reverse iterator's base is one element further on, so the step by next makes
                // erase hit this very brick. The rebuilt iterator continues with the brick before
                // it.
                it = std::reverse_iterator(bricks_.erase(std::next(it).base()));
                continue;
            }
            b.UpdateCorner();
            if (std::find(out.trimmed.begin(), out.trimmed.end(), b.id) == out.trimmed.end())
                out.trimmed.push_back(b.id);
            ++it;
        }
    if (!Find(currentBrick_)) currentBrick_ = 0;
    return out;
}

bool SlideBoard::AnyAbove(int row) const {
    return std::any_of(bricks_.begin(), bricks_.end(), [row](const BrickData& b) { return b.y > row; });
}

bool SlideBoard::ToppedOut() const {
    return AnyAbove(kTopOutRow - 1);
}

// With the nearest left neighbour at x 2 and 2 wide, the limit is 4; without one it is 0. The
// clamp keeps the result from passing the brick's own x, which must not be negative.
int SlideBoard::FindMoveMinX(const BrickData& brick) const {
    const BrickData* nearest = nullptr;
    for (const BrickData& b : bricks_)
        if (b.id != brick.id && b.y == brick.y && b.x < brick.x && (!nearest || b.x > nearest->x))
            nearest = &b;
    int limit = nearest ? nearest->x + nearest->Width() : 0;
    return std::clamp(limit, 0, brick.x);
}

// A brick 2 wide with its nearest right neighbour at x 8 may go to 6; with none it may go to 10 -
// 2 = 8.
int SlideBoard::FindMoveMaxX(const BrickData& brick) const {
    const BrickData* nearest = nullptr;
    for (const BrickData& b : bricks_)
        if (b.id != brick.id && b.y == brick.y && b.x > brick.x && (!nearest || b.x < nearest->x))
            nearest = &b;
    int limit = nearest ? nearest->x - brick.Width() : NUM_COL - brick.Width();
    return std::clamp(limit, brick.x, NUM_COL - 1);
}

// Tries the move and undoes it if the board then overlaps. Only the end position is tested, not
// the path, so a caller that must not jump over a neighbour has to keep x within FindMoveMinX and
// FindMoveMaxX.
bool SlideBoard::MoveBrick(int id, int x) {
    BrickData* b = Find(id);
    if (!b) return false;
    int old = b->x;
    b->x = x;
    if (Overlaps()) {
        b->x = old;
        return false;
    }
    return true;
}

bool SlideBoard::Overlaps() const {
    std::vector<BrickCell> seen;
    for (const BrickData& b : bricks_)
        for (const BrickCell& p : b.parts) {
            BrickCell c{b.x + p.x, b.y + p.y};
            if (c.x < 0 || c.x >= NUM_COL || c.y < 0) return true;
            if (std::find(seen.begin(), seen.end(), c) != seen.end()) return true;
            seen.push_back(c);
        }
    return false;
}

}  // namespace tf
