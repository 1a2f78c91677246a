#pragma once
#include <optional>
#include <utility>

#include "engine/util/Math.h"

namespace tf {

// Where the hex board draws its cells: pointy-topped hexagons, rows running left to right, row 0
// at the top. A (row, column) offset is the same displacement at every anchor: a column step is
// `pitch` to the right, a row step half a pitch to the right and three quarters of a hexagon
// down, so columns run down-right and the lines of constant row + column down-left.
struct HexGeometry {
    // Centre-to-centre distance of two neighbours (the hexagon's width).
    float pitch = 72;
    // The cell drawn at the origin of the board's space.
    int centreRow = 4;
    int centreColumn = 4;

    // sqrt(3) / 2, the row step over the pitch.
    static constexpr float kRowStep = 0.8660254f;

    float RowSpacing() const { return pitch * kRowStep; }
    // A whole hexagon's rect: the tiles touch with no gap.
    Vec2 TileSize() const { return {pitch, pitch / kRowStep}; }
    Vec2 Offset(float rows, float columns) const {
        return {pitch * (columns + rows / 2), -RowSpacing() * rows};
    }
    Vec2 Centre(int row, int column) const {
        return Offset(static_cast<float>(row - centreRow), static_cast<float>(column - centreColumn));
    }
    // The (row, column) whose hexagon holds `p` (a point on a shared edge goes to one of them).
    std::pair<int, int> CellAt(Vec2 p) const;
};

}  // namespace tf
