#include "hex/HexGeometry.h"

#include <cmath>

namespace tf {

std::pair<int, int> HexGeometry::CellAt(Vec2 p) const {
    // Fractional (row, column) relative to the centre cell, then rounded in cube coordinates,
    // which picks the hexagon a point lies in rather than the nearest square cell.
    const float r = -p.y / RowSpacing();
    const float c = p.x / pitch - r / 2;
    const float s = -r - c;
    float rr = std::round(r), rc = std::round(c), rs = std::round(s);
    const float dr = std::fabs(rr - r), dc = std::fabs(rc - c), ds = std::fabs(rs - s);
    if (dr > dc && dr > ds)
        rr = -rc - rs;
    else if (dc > ds)
        rc = -rr - rs;
    return {static_cast<int>(rr) + centreRow, static_cast<int>(rc) + centreColumn};
}

}  // namespace tf
