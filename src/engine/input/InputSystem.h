#pragma once
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "engine/input/Keys.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/HitArea.h"
#include "engine/scene/Node.h"
#include "engine/util/Event.h"

namespace tf {

// One pointer (mouse and touch unified, multi-touch off) and a few keys. Raw events are queued by
// the host or the driver and dispatched at the start of the frame, before per-frame updates.
class InputSystem {
public:
    enum class PointerAction { Down, Move, Up };

    // Canvas coordinates.
    void QueuePointer(PointerAction action, Vec2 canvasPos);
    // Mouse wheel notches at a point (positive: content moves up, as when dragged up).
    void QueueWheel(Vec2 canvasPos, float steps);
    void QueueKey(Key key, bool down);

    // Roots to hit-test, front-most last (the draw order).
    void Dispatch(const std::vector<Node*>& roots, double realTime);
    void EndFrame();

    // Polled keys for this frame.
    bool GetKeyDown(Key k) const { return down_[static_cast<int>(k)]; }
    bool GetKey(Key k) const { return held_[static_cast<int>(k)]; }
    bool GetKeyUp(Key k) const { return up_[static_cast<int>(k)]; }
    Event<Key> onKeyDown;

    // The topmost active HitArea under a canvas point, or nullptr.
    static HitArea* HitTest(const std::vector<Node*>& roots, Vec2 canvasPos);
    // The same within one subtree (a screen), wherever it hangs; nullptr when it is not shown.
    static HitArea* HitTestUnder(Node* subtree, Vec2 canvasPos);

    // Input gate: blocks every touch for `seconds` (real time) if it accepts; false when already blocked.
    bool AcceptGate(double seconds);
    bool TouchBlocked() const { return now_ < gateUntil_; }
    // Blocks every touch for `seconds` from now (extends a running block, never shortens it).
    void BlockTouch(double seconds) { gateUntil_ = std::max(gateUntil_, now_ + seconds); }
    void SetTouchEnabled(bool enabled) { touchDisabled_ = !enabled; }
    bool TouchEnabled() const { return !touchDisabled_ && !TouchBlocked(); }

    bool Pressed() const { return pressed_; }
    Vec2 PointerPosition() const { return pointer_; }
    HitArea* PressTarget() const;
    // Pixels of movement (canvas units) before a press becomes a drag.
    float dragThreshold = 8;
    // Movement after which a press on something that does not drag goes to an ancestor that takes it.
    float childDragThreshold = 12;

private:
    struct Raw {
        bool isKey;
        PointerAction action;
        Vec2 pos;
        Key key;
        bool down;
    };
    void HandlePointer(const Raw& r, const std::vector<Node*>& roots);
    std::vector<Raw> queue_;
    struct Wheel {
        Vec2 pos;
        float steps;
    };
    std::vector<Wheel> wheels_;
    static HitArea* DragTaker(HitArea* from);
    void DispatchWheels(const std::vector<Node*>& roots);
    std::array<bool, static_cast<int>(Key::Count)> down_{}, held_{}, up_{};
    bool pressed_ = false, dragging_ = false, pressBlocked_ = false;
    Vec2 pointer_, pressPos_, lastPos_;
    NodeHandle target_;
    HitArea* targetArea_ = nullptr;
    double now_ = 0, gateUntil_ = -1;
    bool touchDisabled_ = false;
};

}  // namespace tf
