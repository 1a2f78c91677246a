/*
 * Shows one brick of the slide board and lets the player drag it sideways. The board's record,
 * looked up by id, decides the cell; the node only follows it, with x set at once and y gliding in
 * Update. A press runs Grab, moves run DragTo, and Release rounds to a column and asks the board
 * to move the brick. CurrentInputBrick in the game is shared by the bricks, with 0 for none held,
 * so that one brick is dragged at a time.
 */
#include "slide/Brick.h"

#include <cmath>

#include "engine/Context.h"
#include "engine/scene/HitArea.h"
#include "engine/scene/Image.h"
#include "present/AudioManager.h"
#include "present/ColorSymbols.h"
#include "slide/BrickPart.h"
#include "slide/GamePlaySlideUI.h"
#include "slide/SlideArt.h"

namespace tf {

namespace {

constexpr float kCell = SlideBoard::BRICK_SIZE;
constexpr float kBorder = SlideBoard::BORDER_SIZE;
constexpr float kRadius = slideart::kCornerRadius;
// Darkens whatever colour the picture has.
constexpr Color kOutline{0.06f, 0.08f, 0.14f, 0.3f};

// The letter goes into the piece's node name; dx and dy lead to the neighbour cell on that side,
// with y growing upward.
struct Direction {
    char name;
    int dx, dy;
};
// Top, left, bottom, right: the sides an outline piece may run along.
constexpr Direction TOP_LEFT_BOT_RIGHT[] = {{'T', 0, 1}, {'L', -1, 0}, {'B', 0, -1}, {'R', 1, 0}};

}  // namespace

// Column 3, row 5 gives "Brick_3_5". UpdateAnchoredPos renames the node, so the name follows the
// record.
std::string Brick::NameFor(int column, int row) {
    return "Brick_" + std::to_string(column) + "_" + std::to_string(row);
}

// Looked up afresh on each call, so no pointer into the board is kept. It is null before
// SpawnBrick and once the board has no brick with this id, and callers must check.
const BrickData* Brick::Data() const {
    return game_ ? game_->Board().Find(id) : nullptr;
}

void Brick::SpawnBrick(GamePlaySlideUI& game, const BrickData& data, const std::string& sprite) {
    game_ = &game;
    id = data.id;
    width = data.Width();
    Node& n = node();
    // Anchoring at the parent's lower left corner makes anchoredPosition simply the cell size
    // times column and row.
    n.anchorMin = n.anchorMax = {0, 0};
    n.pivot = {0, 0};
    n.sizeDelta = {kCell * static_cast<float>(width), kCell};
    pictureNode_ = n.CreateChild("Picture");
    pictureNode_->StretchToParent();
    picture = pictureNode_->AddComponent<Image>(sprite);
    ColorSymbols::Mark(*pictureNode_, slideart::PictureSymbol(sprite));
    for (size_t i = 0; i < data.parts.size(); ++i) {
        auto* part = n.CreateChild("Part_" + std::to_string(i))->AddComponent<BrickPart>();
        part->Build(data.parts[i]);
        parts.push_back(part);
    }
    UpdateCorner(data);
    auto* hit = n.AddComponent<HitArea>();
    hit->onDown = [this](const PointerEvent& e) { OnPointerDown(e); };
    hit->onDrag = [this](const PointerEvent& e) { OnDrag(e); };
    hit->onEndDrag = [this](const PointerEvent& e) { OnEndDrag(e); };
    hit->onUp = [this](const PointerEvent& e) { OnPointerUp(e); };
    onDrallStopped = [&game] { game.OnBrickStopped(); };
    // Needs game_ and id set above, as it reads the record; the brick appears in its cell without
    // gliding.
    UpdateAnchoredPos(true, 0);
}

void Brick::UpdateCorner(const BrickData& data) {
    // Parts that left the record leave the view too.
    for (BrickPart*& part : parts)
        if (part && !data.HasPart(part->pos)) {
            // Cleared here and erased after the loop, so that SetHighlighted meets no removed
            // part.
            part->node().Destroy();
            part = nullptr;
        }
    std::erase(parts, nullptr);
    UpdateBorder(data);
}

// Rebuilds the whole outline from the record, since losing one part changes which sides of its
// neighbours are open.
void Brick::UpdateBorder(const BrickData& data) {
    if (Node* old = border_.Get()) {
        // The rename leaves the name "Border" to the new node alone.
        old->SetName("Border-old");
        old->Destroy();
    }
    Node* border = node().CreateChild("Border");
    border->StretchToParent();
    border_ = border->Handle();
    auto has = [&data](int x, int y) { return data.HasPart({x, y}); };
    for (const BrickCell& p : data.parts) {
        const float x = kCell * static_cast<float>(p.x), y = kCell * static_cast<float>(p.y);
        const bool top = !has(p.x, p.y + 1), left = !has(p.x - 1, p.y), bottom = !has(p.x, p.y - 1),
                   right = !has(p.x + 1, p.y);
        const std::string at = std::to_string(p.x) + "_" + std::to_string(p.y);
        for (const Direction& d : TOP_LEFT_BOT_RIGHT) {
            // A side shared with another part of the same brick gets no line.
            if (has(p.x + d.dx, p.y + d.dy)) continue;
            std::string name = std::string("Edge") + d.name + "_" + at;
            if (d.dy != 0) {
                // An edge gives up the corner radius at each end where the adjoining side is open
                // too, leaving room for the rounded piece. With top and left open and right
                // filled, the top edge starts at x + kRadius and runs to the cell's right end.
                float x0 = x + (left ? kRadius : 0), x1 = x + kCell - (right ? kRadius : 0);
                AddBorderPiece(name, "white", {x0, d.dy > 0 ? y + kCell - kBorder : y}, {x1 - x0, kBorder});
            } else {
                float y0 = y + (bottom ? kRadius : 0), y1 = y + kCell - (top ? kRadius : 0);
                AddBorderPiece(name, "white", {d.dx < 0 ? x : x + kCell - kBorder, y0}, {kBorder, y1 - y0});
            }
        }
        // Outer corners round the outline where two open sides meet; inner corners close the joint
        // where two straight edges of neighbouring cells meet around an open diagonal.
        struct Corner {
            const char* name;
            bool open1, open2;
            int dx, dy;
            Vec2 at;
        };
        const Corner corners[] = {{"tl", top, left, -1, 1, {x, y + kCell - kRadius}},
                                  {"tr", top, right, 1, 1, {x + kCell - kRadius, y + kCell - kRadius}},
                                  {"bl", bottom, left, -1, -1, {x, y}},
                                  {"br", bottom, right, 1, -1, {x + kCell - kRadius, y}}};
        for (const Corner& c : corners) {
            // With one side open and the other filled neither case applies, because the straight
            // edge already reaches that end. For parts (0,0), (1,0) and (0,1), the top and right
            // of (0,0) are filled but (1,1) is open, so a small square goes into its top right
            // corner.
            if (c.open1 && c.open2) {
                AddBorderPiece(std::string("Corner_") + c.name + "_" + at,
                               std::string("slide_corner_outer_") + c.name, c.at, {kRadius, kRadius});
            } else if (!c.open1 && !c.open2 && !has(p.x + c.dx, p.y + c.dy)) {
                Vec2 joint{c.dx < 0 ? x : x + kCell - kBorder, c.dy > 0 ? y + kCell - kBorder : y};
                AddBorderPiece(std::string("Inner_") + c.name + "_" + at, "white", joint, {kBorder, kBorder});
            }
        }
    }
}

void Brick::AddBorderPiece(const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size) {
    Node* piece = border_.Get()->CreateChild(name);
    piece->anchorMin = piece->anchorMax = {0, 0};
    piece->pivot = {0, 0};
    piece->anchoredPosition = pos;
    piece->sizeDelta = size;
    piece->AddComponent<Image>(sprite, kOutline);
}

float Brick::DisplayedX() const {
    return node().anchoredPosition.x;
}
float Brick::DisplayedY() const {
    return node().anchoredPosition.y;
}
void Brick::SetDisplayedX(float x) {
    node().anchoredPosition.x = x;
}

// Brings the view to the record's cell. The speed is 100 / time units per second, so 0.1 gives
// 1000, and a time of zero also falls back to 1000. Does nothing once the brick is being
// destroyed.
void Brick::UpdateAnchoredPos(bool immediate, float time) {
    const BrickData* d = Data();
    if (!d || startDestroy) return;
    node().SetName(NameFor(d->x, d->y));
    targetY_ = kCell * static_cast<float>(d->y);
    // While the player holds the brick its x is the drag's.
    if (!startOnPointer) SetDisplayedX(kCell * static_cast<float>(d->x));
    if (immediate) {
        node().anchoredPosition.y = targetY_;
        currentSpeed = 0;
    } else {
        currentSpeed = time > 0 ? 100 / time : 1000;
    }
}

void Brick::Update(float dt) {
    if (startDestroy) {
        // Fades from full alpha to zero in half a second and skips the movement.
        node().groupAlpha = std::max(0.0f, node().groupAlpha - 2 * dt);
        return;
    }
    float& y = node().anchoredPosition.y;
    if (y == targetY_) return;
    float step = (currentSpeed > 0 ? currentSpeed : 1000) * dt;
    float gap = targetY_ - y;
    // Lands exactly on the target when the step would reach it: at speed 1000 and dt 0.016 the
    // step is 16, so a gap of 10 ends here and cannot overshoot.
    if (std::fabs(gap) <= step || std::fabs(gap) < 1)
        y = targetY_;
    else
        y += gap > 0 ? step : -step;
}

void Brick::StartDestroy() {
    // The order matters: CancelDrag ends in UpdateAnchoredPos, which would put the cell name back
    // over "Brick_gone". Once startDestroy is set, that method returns early.
    CancelDrag();
    startDestroy = true;
    node().SetName("Brick_gone");
    if (auto* hit = node().GetComponent<HitArea>()) hit->SetEnabled(false);
    Context::Current().tweens.KillTarget(nodePtr());
}

void Brick::SetHighlighted(bool on) {
    for (BrickPart* p : parts) p->SetHighlighted(on);
}

bool Brick::ToArea(Vec2 canvasPoint, Vec2& out) const {
    Node* area = node().Parent();
    if (!area || !std::isfinite(canvasPoint.x) || !std::isfinite(canvasPoint.y)) return false;
    Affine toCanvas = area->LocalToCanvas();
    if (std::fabs(toCanvas.Determinant()) < 1e-9f) return false;
    Vec2 local = toCanvas.Inverse().Apply(canvasPoint);
    Rect rect = area->LocalRect();
    out = {local.x - rect.x, local.y - rect.y};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// Starts a drag from a point already in area space, and tells the caller whether the brick was
// taken. It refuses while some brick is held.
bool Brick::Press(Vec2 areaPoint) {
    if (!game_ || startDestroy || game_->CurrentInputBrick != 0) return false;
    AudioManager::Instance().PlayAudio(AudioType::blockTap, false, 0.5f);
    Grab(areaPoint);
    return true;
}

void Brick::Grab(Vec2 areaPoint) {
    // The idle hint lets go of the brick.
    Context::Current().tweens.KillTarget(nodePtr());
    // A stopped tween may have left the brick beside its column, so x returns to the record first.
    if (const BrickData* d = Data()) SetDisplayedX(kCell * static_cast<float>(d->x));
    startOnPointer = true;
    // Keeps the brick from jumping under the pointer: held at 230 with the brick at 200, the
    // offset is -30, and a pointer at 330 puts it at 300.
    offset = Vec2{DisplayedX(), DisplayedY()} - areaPoint;
    imgOldPosX = DisplayedX();
    game_->EnableShadowBrick(true);
    game_->UpdateInputDateTime(game_->Now());
    game_->UpdateShadowBrickSize({kCell * static_cast<float>(width), GamePlaySlideUI::kShadowHeight});
    game_->UpdateShadowBrickPos(DisplayedX());
    game_->CurrentInputBrick = id;
    imgNewPoX = DisplayedX();
}

void Brick::DragTo(Vec2 areaPoint) {
    if (!startOnPointer || !game_) return;
    // The limits are asked for on every move, since the board may change during the drag.
    // std::clamp needs the minimum not to exceed the maximum.
    float x = std::clamp(areaPoint.x + offset.x, kCell * static_cast<float>(game_->FindMoveMinX(id)),
                         kCell * static_cast<float>(game_->FindMoveMaxX(id)));
    SetDisplayedX(x);
    game_->UpdateShadowBrickPos(x);
    imgNewPoX = x;
}

void Brick::Release() {
    if (!startOnPointer || !game_) return;
    float shown = DisplayedX();
    float x = std::fabs(imgNewPoX) > std::fabs(shown) ? imgNewPoX : shown;
    int q = static_cast<int>(x) / static_cast<int>(kCell);
    float r = std::fmod(shown, kCell);
    // Rounds to the nearest column: 2.6 cells gives q = 2 and a rest of 0.6, so 3, while 2.4 stays
    // at 2.
    int target = r >= kCell / 2 ? q + 1 : q;
    game_->EnableShadowBrick(false);
    game_->CurrentInputBrick = 0;
    // Must be cleared before UpdateAnchoredPos, which leaves x alone while the brick is held.
    startOnPointer = false;
    const BrickData* d = Data();
    if (!d) return;
    // The brick may have dropped or risen while it was held: the cell must be free now.
    target = std::clamp(target, game_->FindMoveMinX(id), game_->FindMoveMaxX(id));
    // Back in its own column, or refused by the board, the brick returns to its recorded cell and
    // onDrallStopped is not called.
    if (target == d->x || !game_->Board().MoveBrick(id, target)) {
        UpdateAnchoredPos(false, 0.1f);
        return;
    }
    AudioManager::Instance().PlayAudio(AudioType::brick_stop, false, 0.5f);
    UpdateAnchoredPos(false, 0.1f);
    offset = {0, 0};
    if (onDrallStopped) onDrallStopped();
}

// Ends a drag without asking the board for a move, so the brick goes back to its recorded column.
// The shared state is reset only if this brick is the one that holds it.
void Brick::CancelDrag() {
    if (!startOnPointer) return;
    startOnPointer = false;
    offset = {0, 0};
    if (game_ && game_->CurrentInputBrick == id) {
        game_->CurrentInputBrick = 0;
        game_->EnableShadowBrick(false);
    }
    UpdateAnchoredPos(false, 0.1f);
}

void Brick::OnPointerDown(const PointerEvent& e) {
    if (!game_ || startDestroy) return;
    // Dropped even when the press goes no further because another brick is held.
    game_->DropKeyPick();
    if (game_->CurrentInputBrick != 0) return;
    AudioManager::Instance().PlayAudio(AudioType::blockTap, false, 0.5f);
    // A point that cannot be converted starts no drag.
    Vec2 p;
    if (ToArea(e.position, p)) Grab(p);
}

void Brick::OnDrag(const PointerEvent& e) {
    Vec2 p;
    if (startOnPointer && ToArea(e.position, p)) DragTo(p);
}

// The brick stays held here; OnPointerUp does the release, which also covers a press without any
// movement.
void Brick::OnEndDrag(const PointerEvent&) {
    offset = {0, 0};
}

void Brick::OnPointerUp(const PointerEvent&) {
    if (startOnPointer) Release();
}

}  // namespace tf
