/*
 * Carries one held shape from press to release and tells the placement target what to preview,
 * accept or take back. Press must come first; Move and Release then work from the probe's
 * position, not the finger's.
 */
#include "grid/ShapeDrag.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Canvas.h"

namespace tf {

void ShapeDrag::Press(Node* shape, Node* probe, Vec2 canvasPoint, Vec2 lift) {
    if (!shape) return;
    lift_ = lift;
    shape_ = shape->Handle();
    probe_ = probe ? probe->Handle() : NodeHandle{};
    holding_ = true;
    // A new drag starts with no previewed cell, so its first probe always previews.
    lastCell_.reset();
    // The canvas point is converted to world units before the lift is added, since the lift is
    // already in world units.
    shape->SetWorldPosition(canvasPoint / Canvas::kUnitsPerWorld + lift_);
}

Vec2 ShapeDrag::ProbeWorldPosition() const {
    if (Node* probe = probe_.Get()) return probe->WorldPosition();
    Node* shape = shape_.Get();
    return shape ? shape->WorldPosition() : Vec2{};
}

std::optional<ShapeDrag::Cell> ShapeDrag::CellUnderProbe() const {
    HitArea* hit =
        InputSystem::HitTestUnder(target_.HitRoot(), ProbeWorldPosition() * Canvas::kUnitsPerWorld);
    return hit ? target_.CellOf(hit->nodePtr()) : std::nullopt;
}

void ShapeDrag::Move(Vec2 canvasPoint) {
    Node* shape = Held();
    if (!shape) return;
    shape->SetWorldPosition(canvasPoint / Canvas::kUnitsPerWorld + lift_);
    std::optional<Cell> cell = CellUnderProbe();
    if (!cell) {
        target_.ClearPreview();
        return;
    }
    // Movement within one cell stops here, which spares the target a redraw on each pointer event.
    if (cell == lastCell_) return;
    lastCell_ = cell;
    target_.ShowPreview(*cell);
}

void ShapeDrag::Release() {
    target_.ClearPreview();
    // A shape that vanished during the drag is forgotten, so neither Drop nor Return is called for
    // it.
    if (holding_ && !shape_.Alive()) Forget();
    if (!holding_) return;
    // The cell is tested again where the shape now stands, without relying on the last preview.
    std::optional<Cell> cell = CellUnderProbe();
    if (cell && target_.Fits(*cell))
        target_.Drop(*cell);
    else
        target_.Return();
    Forget();
}

void ShapeDrag::Forget() {
    holding_ = false;
    shape_ = {};
    probe_ = {};
}

}  // namespace tf
