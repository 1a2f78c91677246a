#pragma once
#include "engine/util/Math.h"

namespace tf {

struct PointerEvent {
    Vec2 position;       // canvas units
    Vec2 delta;          // since the previous event of this press
    Vec2 pressPosition;  // where the press started
    bool dragging = false;
};

}  // namespace tf
