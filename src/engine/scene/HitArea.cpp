#include "engine/scene/HitArea.h"

namespace tf {

bool HitArea::Contains(Vec2 canvasPoint) const { return Contains(canvasPoint, node().LocalToCanvas()); }

bool HitArea::Contains(Vec2 canvasPoint, const Affine& localToCanvas) const {
    Vec2 p = localToCanvas.Inverse().Apply(canvasPoint);
    Rect r = node().LocalRect();
    r.x -= padding;
    r.y -= padding;
    r.w += 2 * padding;
    r.h += 2 * padding;
    return r.Contains(p);
}

}  // namespace tf
