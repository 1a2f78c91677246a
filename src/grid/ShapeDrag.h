#pragma once
#include <optional>

#include "engine/scene/Node.h"
#include "engine/util/Math.h"
#include "grid/PlacementTarget.h"

namespace tf {

// Drag and preview of a shape over a placement target: the shape rides above the finger, its probe
// (a node inside it) is hit-tested against the target with the input system's own hit test, the
// preview changes when the probe enters another cell, and the release drops the shape where it
// fits or sends it back.
class ShapeDrag {
  public:
    using Cell = PlacementTarget::Cell;
    // The lift of a dragged shape over the pointer, in world units.
    static constexpr Vec2 kLift{0, 0.5f};

    explicit ShapeDrag(PlacementTarget& target) : target_(target) {}

    // The finger went down on a shape: it is held and lifted `lift` (world units) above `canvasPoint`.
    void Press(Node* shape, Node* probe, Vec2 canvasPoint, Vec2 lift = kLift);
    // The finger moved: the shape follows, and the cell under its probe is previewed.
    void Move(Vec2 canvasPoint);
    // The finger went up: the preview goes, and the held shape is dropped or returned.
    void Release();
    // Lets go of the shape without a drop (it was placed or put back by other means).
    void Forget();

    // A shape is held (a held shape that vanished, say under a revive, is let go).
    bool Holding() const { return holding_ && shape_.Alive(); }
    Node* Held() const { return holding_ ? shape_.Get() : nullptr; }
    // The world position of the held shape's probe (the shape's own without one).
    Vec2 ProbeWorldPosition() const;
    // The target cell under the probe, if any.
    std::optional<Cell> CellUnderProbe() const;

  private:
    PlacementTarget& target_;
    NodeHandle shape_, probe_;
    bool holding_ = false;
    Vec2 lift_ = kLift;
    // The cell last previewed: the preview is redrawn only when the probe enters another cell.
    std::optional<Cell> lastCell_;
};

}  // namespace tf
