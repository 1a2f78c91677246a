#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/scene/Node.h"
#include "slide/BrickData.h"

namespace tf {

class BrickPart;
class GamePlaySlideUI;
class HitArea;
class Image;

// A brick on screen. The board's record (by `id`) says where it lies; the view follows it: x at
// once, y at `currentSpeed` per second, so drops and raises glide. It also carries the drag of its
// row: pressed, it follows the pointer inside its free span and snaps to the nearest cell on release.
class Brick : public Component {
  public:
    int id = 0;
    int width = 1;
    std::vector<BrickPart*> parts;
    Image* picture = nullptr;
    float currentSpeed = 0;
    bool startDestroy = false;
    // Drag state: the brick's position minus the pointer's at the press, and its x then and now.
    Vec2 offset;
    bool startOnPointer = false;
    float imgOldPosX = 0, imgNewPoX = 0;
    std::function<void()> onDrallStopped;

    // Name a driver script finds the brick by: its leftmost cell.
    static std::string NameFor(int column, int row);

    // Builds the picture, the parts and the outline for `data` (SpawnBrick).
    void SpawnBrick(GamePlaySlideUI& game, const BrickData& data, const std::string& sprite);
    // Corners changed with the parts: redraws the outline.
    void UpdateCorner(const BrickData& data);
    void UpdateBorder(const BrickData& data);
    // Places the brick where its record says: at once, or x at once and y gliding over `time`.
    void UpdateAnchoredPos(bool immediate, float time);
    float DisplayedX() const;
    float DisplayedY() const;
    void SetDisplayedX(float x);
    // Starts the fade out; the screen destroys the node 0.5 s later.
    void StartDestroy();
    void SetHighlighted(bool on);

    // The drag, in the brick area's space (origin at the board's bottom-left corner, 60 per cell).
    // Press returns false when it was ignored (another brick is held).
    bool Press(Vec2 areaPoint);
    void DragTo(Vec2 areaPoint);
    void Release();
    // Ends a drag without a move (the brick left the board, a key pick took over).
    void CancelDrag();

    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }

  private:
    void OnPointerDown(const PointerEvent& e);
    void OnDrag(const PointerEvent& e);
    void OnPointerUp(const PointerEvent& e);
    void OnEndDrag(const PointerEvent& e);
    // Takes hold of the brick at `areaPoint`: the shadow column, the idle timer, the drag state.
    void Grab(Vec2 areaPoint);
    // The canvas point in the brick area's space; false when it cannot be converted.
    bool ToArea(Vec2 canvasPoint, Vec2& out) const;
    void AddBorderPiece(const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size);
    const BrickData* Data() const;

    GamePlaySlideUI* game_ = nullptr;
    NodeHandle border_;
    Node* pictureNode_ = nullptr;
    float targetY_ = 0;
};

}  // namespace tf
