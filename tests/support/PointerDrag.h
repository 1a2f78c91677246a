#pragma once
#include <functional>

#include "engine/Context.h"
#include "engine/scene/Node.h"

namespace tf::test {

// A finger press at `start`, `steps` moves (one frame each) that carry `probe` (a node that follows
// the finger) over `target`, and, unless `release` is false, the release there. `frame` runs one
// frame. Returns the point of release.
inline Vec2 DragProbeTo(Context& ctx, Vec2 start, const std::function<Node*()>& probe, Vec2 target,
                        const std::function<void()>& frame, int steps = 4, bool release = true) {
    ctx.input.QueuePointer(InputSystem::PointerAction::Down, start);
    frame();
    Node* p = probe();
    Vec2 end = p ? target - (p->CanvasPosition() - start) : target;
    for (int i = 1; i <= steps; ++i) {
        ctx.input.QueuePointer(InputSystem::PointerAction::Move,
                               Lerp(start, end, i / static_cast<float>(steps)));
        frame();
    }
    if (release) {
        ctx.input.QueuePointer(InputSystem::PointerAction::Up, end);
        frame();
    }
    return end;
}

}  // namespace tf::test
