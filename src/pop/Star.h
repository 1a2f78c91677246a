#pragma once
#include <cstdint>

#include "engine/util/Math.h"

namespace tf {

// One star of the board. The model keeps where it is and where it goes; a view animates the move.
class Star {
  public:
    Star(uint32_t id, int color, int i, int j) : id(id), color(color), index_i(i), index_j(j) {}

    // Identifies the star to its view across moves.
    uint32_t id;
    int color;
    Vec2 position;
    Vec2 desPosition;
    bool selected = false;
    int index_i, index_j;
    bool highlighted = false;

    // Moves towards desPosition; a view tweens moves down and left over `speed` seconds and
    // applies moves up and right at once. Returns the axes that tween (x, y).
    struct Move {
        Vec2 from, to;
        bool tweenX, tweenY;
        float seconds;
    };
    Move updatePosition(float speed);
};

}  // namespace tf
