/*
 * Moves a star to its target at once and returns both positions for animation.
 */
#include "pop/Star.h"

namespace tf {

Star::Move Star::updatePosition(float speed) {
    // Must be built before position is overwritten.
    Move m{position, desPosition, desPosition.x < position.x, desPosition.y < position.y, speed};
    position = desPosition;
    return m;
}

}  // namespace tf
