#pragma once
#include <functional>

#include "engine/input/PointerEvent.h"
#include "engine/scene/Node.h"

namespace tf {

// Makes the node's rect (optionally grown by `padding`) a target of pointer events. The topmost
// active HitArea under the pointer receives the press and, with it, the drag, release and click.
class HitArea : public CloneableComponent {
public:
    std::function<void(const PointerEvent&)> onDown, onBeginDrag, onDrag, onEndDrag, onUp, onClick;
    float padding = 0;
    // A HitArea that blocks without reacting (popup backdrops) still stops the press here.
    bool blocksOnly = false;
    // Takes over a drag that starts on a descendant which does not want it (a scroll list's rows).
    bool takesChildDrags = false;
    // Mouse wheel notches over this area or a descendant that has no wheel handler of its own.
    std::function<void(float steps)> onWheel;

    bool Contains(Vec2 canvasPoint) const;
    // Same, with the node's local-to-canvas transform already known (hit tests walk top-down).
    bool Contains(Vec2 canvasPoint, const Affine& localToCanvas) const;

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
