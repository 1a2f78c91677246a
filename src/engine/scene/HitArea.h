#pragma once
#include <functional>

#include "engine/input/PointerEvent.h"
#include "engine/scene/Node.h"

namespace tf {

// The outline a HitArea tests against, always fitted to the node's (padded) rect. The hexagons
// touch all four sides of the rect: a flat-topped one has its corners on the left and right
// edges, a pointy-topped one on the top and bottom edges. A rect of the regular proportions
// (width : height = 2 : sqrt 3 flat, sqrt 3 : 2 pointy) gives a regular hexagon.
enum class HitShape { Rect, HexFlat, HexPointy };

// Makes the node's rect (optionally grown by `padding`) a target of pointer events. The topmost
// active HitArea under the pointer receives the press and, with it, the drag, release and click.
class HitArea : public CloneableComponent {
public:
    std::function<void(const PointerEvent&)> onDown, onBeginDrag, onDrag, onEndDrag, onUp, onClick;
    float padding = 0;
    HitShape shape = HitShape::Rect;
    // A HitArea that blocks without reacting (popup backdrops) still stops the press here.
    bool blocksOnly = false;
    // Takes over a drag that starts on a descendant which does not want it (a scroll list's rows).
    bool takesChildDrags = false;
    // Mouse wheel notches over this area or a descendant that has no wheel handler of its own.
    std::function<void(float steps)> onWheel;

    bool Contains(Vec2 canvasPoint) const;
    // Same, with the node's local-to-canvas transform already known (hit tests walk top-down).
    bool Contains(Vec2 canvasPoint, const Affine& localToCanvas) const;
    // Whether `p` lies in the outline `shape` fitted to `r` (edges included).
    static bool ShapeContains(HitShape shape, const Rect& r, Vec2 p);

    // Overridden by widgets (Button, Toggle, Slider) that react themselves.
    virtual void PointerDown(const PointerEvent& e) { if (onDown) onDown(e); }
    virtual void BeginDrag(const PointerEvent& e) { if (onBeginDrag) onBeginDrag(e); }
    virtual void Drag(const PointerEvent& e) { if (onDrag) onDrag(e); }
    virtual void EndDrag(const PointerEvent& e) { if (onEndDrag) onEndDrag(e); }
    virtual void PointerUp(const PointerEvent& e) { if (onUp) onUp(e); }
    virtual void Click(const PointerEvent& e) { if (onClick) onClick(e); }
    // Whether a drag starting here should go to this area (otherwise a moving press cancels the click).
    virtual bool WantsDrag() const { return onBeginDrag || onDrag || onEndDrag; }
    std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<HitArea>(*this); }
};

}  // namespace tf
