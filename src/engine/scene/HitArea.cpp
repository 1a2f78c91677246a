#include "engine/scene/HitArea.h"

#include <cmath>

namespace tf {

bool HitArea::Contains(Vec2 canvasPoint) const {
    return Contains(canvasPoint, node().LocalToCanvas());
}

bool HitArea::Contains(Vec2 canvasPoint, const Affine& localToCanvas) const {
    Vec2 p = localToCanvas.Inverse().Apply(canvasPoint);
    Rect r = node().LocalRect();
    r.x -= padding;
    r.y -= padding;
    r.w += 2 * padding;
    r.h += 2 * padding;
    return ShapeContains(shape, r, p);
}

bool HitArea::ShapeContains(HitShape shape, const Rect& r, Vec2 p) {
    if (shape == HitShape::Rect) return r.Contains(p);
    if (r.w <= 0 || r.h <= 0) return false;
    // In units of the half-extents the hexagon is |v| <= 1, 2|u| + |v| <= 2 (flat-topped) and the
    // same with u and v exchanged (pointy-topped); the corners sit at (±1, 0) and (±1/2, ±1).
    Vec2 c = r.Center();
    float u = std::fabs(p.x - c.x) / (r.w / 2);
    float v = std::fabs(p.y - c.y) / (r.h / 2);
    if (shape == HitShape::HexPointy) std::swap(u, v);
    return v <= 1 && 2 * u + v <= 2;
}

}  // namespace tf
