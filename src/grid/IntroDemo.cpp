/*
 * Builds and edits the miniature board that the rounds animate. A round begins with NewStage,
 * whose one node parents the board, pieces, effects and labels, so destroying it clears the whole
 * picture. BuildBoard has to follow before any cell work, because positions, piece sizes and
 * bounds come from board_. The nodes in cells_ and the names in sprites_ run in parallel, row by
 * row, and SetCell changes picture and name together. Callbacks that run later hold node handles,
 * since a stage can disappear before they fire.
 */
#include "grid/IntroDemo.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Particles.h"
#include "engine/scene/Text.h"

namespace tf {

namespace {

constexpr Color kEmptyTint = Color::Bytes(0xD9, 0xDE, 0xE8);
constexpr Color kInk = Color::Bytes(0x2B, 0x2F, 0x3A);
constexpr Color kWhite{1, 1, 1, 1};
// Taken off the pitch to size a block: a pitch of 46 gives blocks of 42 with a gap of 4 between
// neighbours.
constexpr float kCellInset = 4;
constexpr float kFadeSeconds = 0.3f;
constexpr float kSlotSize = 124;
// The fill is inset by 6 at each end, leaving 384 when full; the timer round scales its own
// constant of that value.
constexpr float kBarWidth = 396;

struct Tint {
    const char* sprite;
    Color colour;
};
// Burst colours by block sprite name. A sprite missing here still breaks, but with white
// particles.
constexpr Tint kBlockTints[] = {
    {"red", Color::Bytes(0xEF, 0x5A, 0x5A)},    {"green", Color::Bytes(0x4C, 0xC3, 0x8A)},
    {"blue", Color::Bytes(0x3F, 0xA9, 0xF5)},   {"purple", Color::Bytes(0x8E, 0x6C, 0xEF)},
    {"yellow", Color::Bytes(0xF6, 0xC4, 0x45)}, {"orange", Color::Bytes(0xF5, 0x8D, 0x42)},
    {"brown", Color::Bytes(0xB9, 0x84, 0x5A)},  {"dynamite", Color::Bytes(0xE5, 0x48, 0x4D)},
};

Color BurstColour(const std::string& sprite) {
    for (const Tint& t : kBlockTints)
        if (sprite == t.sprite) return t.colour;
    return kWhite;
}

TweenManager& Tweens() {
    return Context::Current().tweens;
}

// Destroys the node when the tween ends.
void DestroyOnComplete(const TweenPtr& tween, Node* n) {
    // The stage may be destroyed while the tween runs, so the callback asks the handle again
    // instead of keeping the raw pointer.
    NodeHandle handle = n->Handle();
    tween->OnComplete([handle] {
        if (Node* dead = handle.Get()) dead->Destroy();
    });
}

}  // namespace

// Matches the exact lower-case name; anything else gives nullopt and leaves the choice of a
// default to the caller.
std::optional<IntroDemo::Kind> IntroDemo::KindFromName(const std::string& name) {
    struct Named {
        const char* name;
        Kind kind;
    };
    constexpr Named kinds[] = {{"classic", Kind::Classic}, {"tutorial", Kind::Tutorial},
                               {"combo", Kind::Combo},     {"plus", Kind::Plus},
                               {"timer", Kind::Timer},     {"bomb", Kind::Bomb},
                               {"color", Kind::Color}};
    for (const Named& n : kinds)
        if (name == n.name) return n.kind;
    return std::nullopt;
}

void IntroDemo::OnEnable() {
    rounds_ = 0;
    // Loop has no exit of its own, so the node is handed to the scheduler along with it.
    Context::Current().scheduler.Start(Loop(), nodePtr());
}

void IntroDemo::NewStage() {
    if (Node* old = Stage()) old->Destroy();
    stage_ = node().CreateChild("Stage")->Handle();
    cells_.clear();
    sprites_.clear();
    // With zero rows and columns CellNode returns nullptr for any position, so cell calls do
    // nothing until BuildBoard runs. The burst seed and the round count carry over.
    board_ = {};
    timerFill_ = timerText_ = bombLabel_ = {};
}

void IntroDemo::FadeInStage() {
    Node* stage = Stage();
    if (!stage) return;
    // Called once the board is filled, so the picture appears complete instead of being seen under
    // construction.
    stage->groupAlpha = 0;
    Tweens().GroupAlpha(stage, 1, kFadeSeconds)->SetUnscaled();
}

void IntroDemo::BuildBoard(int rows, int columns, float pitch, Vec2 centre) {
    Node* stage = Stage();
    if (!stage) return;
    // Stored before anything is placed, because SlotSpot and CellPosition below read it.
    board_ = {rows, columns, pitch, centre};
    // The spot the pieces come from, like a tray slot beside the board.
    Node* slot = stage->CreateChild("Slot");
    slot->sizeDelta = {kSlotSize, kSlotSize};
    slot->anchoredPosition = SlotSpot();
    auto* slotImage = slot->AddComponent<Image>("panel_flat", Color::Bytes(0xE6, 0xEA, 0xF1));
    slotImage->type = Image::Type::Sliced;
    Node* plate = stage->CreateChild("Plate");
    // Six columns at pitch 46 make 276, so the plate is 290 wide: 7 beyond the outer pitches on
    // each side.
    plate->sizeDelta = {columns * pitch + 14, rows * pitch + 14};
    plate->anchoredPosition = centre;
    auto* image = plate->AddComponent<Image>("panel_flat", kWhite);
    image->type = Image::Type::Sliced;
    // Rows outside, columns inside: this order must match the index row * columns + column used by
    // CellNode, IsFilled and SetCell.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Node* cell = stage->CreateChild("Cell_" + std::to_string(r) + "_" + std::to_string(c));
            cell->sizeDelta = {pitch - kCellInset, pitch - kCellInset};
            cell->anchoredPosition = CellPosition(r, c);
            cell->AddComponent<Image>("cell_empty", kEmptyTint);
            cells_.push_back(cell->Handle());
            sprites_.emplace_back();
        }
}

// Row 0 is at the top and y grows upwards. For 4 rows by 6 columns, pitch 46 and centre (-70, 0),
// cell (0, 0) lies at (-185, 69) and cell (2, 4) at (-1, -23).
Vec2 IntroDemo::CellPosition(int row, int column) const {
    const float x0 = board_.centre.x - (board_.columns - 1) * board_.pitch / 2;
    const float y0 = board_.centre.y + (board_.rows - 1) * board_.pitch / 2;
    return {x0 + column * board_.pitch, y0 - row * board_.pitch};
}

// The mean of the cell centres, not the middle of their bounding box; the two differ for lopsided
// shapes. An empty list gives the board's centre and avoids a division by zero.
Vec2 IntroDemo::CentreOf(const std::vector<Cell>& cells) const {
    if (cells.empty()) return board_.centre;
    Vec2 sum{0, 0};
    for (auto [r, c] : cells) sum += CellPosition(r, c);
    return sum / static_cast<float>(cells.size());
}

Node* IntroDemo::CellNode(int row, int column) const {
    // The column needs its own check: with 6 columns, (1, 6) would give index 12, which is cell
    // (2, 0).
    if (row < 0 || column < 0 || row >= board_.rows || column >= board_.columns) return nullptr;
    const auto index = static_cast<size_t>(row * board_.columns + column);
    return index < cells_.size() ? cells_[index].Get() : nullptr;
}

bool IntroDemo::IsFilled(int row, int column) const {
    if (!CellNode(row, column)) return false;
    return !sprites_[static_cast<size_t>(row * board_.columns + column)].empty();
}

void IntroDemo::SetCell(int row, int column, const std::string& sprite) {
    Node* cell = CellNode(row, column);
    if (!cell) return;
    // An empty name is what marks a free cell. Filled blocks are tinted white to show the sprite's
    // own colours.
    sprites_[static_cast<size_t>(row * board_.columns + column)] = sprite;
    if (auto* image = cell->GetComponent<Image>()) {
        image->SetSprite(sprite.empty() ? "cell_empty" : sprite);
        image->color = sprite.empty() ? kEmptyTint : kWhite;
    }
}

void IntroDemo::FillCells(const std::vector<Cell>& cells, const std::string& sprite) {
    for (auto [r, c] : cells) SetCell(r, c, sprite);
}

// Like the game's break effect: a copy of the block shrinks away over a small burst.
void IntroDemo::BreakCell(int row, int column) {
    Node* cell = CellNode(row, column);
    Node* stage = Stage();
    // A cell that is already empty produces no effect, so listing one twice is harmless.
    if (!cell || !stage || !IsFilled(row, column)) return;
    // Copied by value, since the final SetCell overwrites the stored name.
    const std::string sprite = sprites_[static_cast<size_t>(row * board_.columns + column)];
    // The bomb's counter is a child of the cell and would otherwise stay on the emptied square.
    if (Node* label = cell->Find("Counter")) label->Destroy();
    // The copy belongs to the stage, so the cell can be emptied at once while the copy is still
    // shrinking.
    Node* copy = stage->CreateChild("Break");
    copy->sizeDelta = cell->sizeDelta;
    copy->anchoredPosition = cell->anchoredPosition;
    copy->AddComponent<Image>(sprite, kWhite);
    auto shrink = Tweens().Scale(copy, 0.0f, 0.32f);
    shrink->SetUnscaled().SetEase(Ease::InBack);
    DestroyOnComplete(shrink, copy);
    Burst(cell->anchoredPosition, BurstColour(sprite), 6);
    SetCell(row, column, "");
}

void IntroDemo::Burst(Vec2 at, Color colour, int count) {
    Node* stage = Stage();
    if (!stage) return;
    Node* burst = stage->CreateChild("Burst");
    // Kept inactive until the particle settings are in place, so the component is not switched on
    // with its defaults.
    burst->SetActive(false);
    burst->anchoredPosition = at;
    auto* particles = burst->AddComponent<Particles>();
    particles->startColor = colour;
    particles->burstCount = count;
    particles->lifetime = 0.4f;
    particles->speedMin = 60;
    particles->speedMax = 170;
    particles->sizeMin = 5;
    particles->sizeMax = 10;
    particles->gravity = -300;
    particles->seed = burstSeed_++;
    burst->SetActive(true);
    // Half a second outlasts the 0.4 second particle lifetime, so the burst is not cut short.
    Context::Current().scheduler.Delay(
        0.5,
        [handle = burst->Handle()] {
            if (Node* n = handle.Get()) n->Destroy();
        },
        burst, true);
}

Node* IntroDemo::MakePiece(const std::vector<Cell>& cells, const std::string& sprite) {
    // Needs a live stage and a built board. Blocks are offset from the mean centre, so moving the
    // piece to CentreOf(cells) lands each one on its cell; a horizontal domino at pitch 46 has
    // offsets of -23 and +23.
    Node* piece = Stage()->CreateChild("Piece");
    const Vec2 centre = CentreOf(cells);
    for (auto [r, c] : cells) {
        Node* block = piece->CreateChild("Block");
        block->sizeDelta = {board_.pitch - kCellInset, board_.pitch - kCellInset};
        block->anchoredPosition = CellPosition(r, c) - centre;
        block->AddComponent<Image>(sprite, kWhite);
    }
    return piece;
}

// The fingertip is the hand's pivot, so placing the hand places the touch.
Node* IntroDemo::MakeHand() {
    Node* hand = Stage()->CreateChild("Hand");
    hand->sizeDelta = {76, 76};
    hand->pivot = {0.40f, 0.92f};
    hand->AddComponent<Image>("hand", kWhite);
    return hand;
}

void IntroDemo::FloatTip(const std::string& text, Vec2 at, Color colour) {
    Node* stage = Stage();
    if (!stage) return;
    Node* tip = stage->CreateChild("Tip");
    tip->sizeDelta = {200, 48};
    tip->anchoredPosition = at;
    auto* label = tip->AddComponent<Text>(text, 34);
    label->bold = true;
    label->color = colour;
    label->shadowColor = kWhite.WithAlpha(0.9f);
    label->monospaceDigits = true;
    Tweens().LocalMove(tip, at + Vec2{0, 46}, 0.9f)->SetUnscaled().SetEase(Ease::OutCubic);
    // The fade ends at 0.95 seconds, just after the 0.9 second rise, so it is the tween that
    // destroys the tip.
    auto fade = Tweens().GroupAlpha(tip, 0, 0.35f);
    fade->SetDelay(0.6f).SetUnscaled();
    DestroyOnComplete(fade, tip);
}

Node* IntroDemo::MakeBombLabel(int row, int column, int count) {
    Node* cell = CellNode(row, column);
    if (!cell) return nullptr;
    // BreakCell finds this node by the name "Counter", and the bomb round finds its number by
    // "Text"; rename them together.
    Node* label = cell->CreateChild("Counter");
    label->anchorMin = label->anchorMax = {1, 0};
    label->pivot = {0.5f, 0.5f};
    label->sizeDelta = {24, 24};
    label->anchoredPosition = {-5, 5};
    label->AddComponent<Image>("circle", kInk);
    Node* number = label->CreateChild("Text");
    number->StretchToParent();
    auto* text = number->AddComponent<Text>(std::to_string(count), 16);
    text->bold = true;
    text->color = kWhite;
    bombLabel_ = label->Handle();
    return label;
}

Node* IntroDemo::MakeTimerBar() {
    Node* stage = Stage();
    Node* bar = stage->CreateChild("TimerBar");
    bar->sizeDelta = {kBarWidth, 26};
    bar->anchoredPosition = {38, 112};
    auto* back = bar->AddComponent<Image>("bar_bg", Color::Bytes(0xDC, 0xE1, 0xEA));
    back->type = Image::Type::Sliced;
    Node* fill = bar->CreateChild("Fill");
    fill->anchorMin = fill->anchorMax = {0, 0.5f};
    // Anchored and pivoted at the left edge, so changing only the width makes the bar shrink from
    // the right.
    fill->pivot = {0, 0.5f};
    fill->anchoredPosition = {6, 0};
    fill->sizeDelta = {kBarWidth - 12, 16};
    auto* image = fill->AddComponent<Image>("bar_fill", Color(0.235f, 0.612f, 0.059f, 1));
    image->type = Image::Type::Sliced;
    timerFill_ = fill->Handle();

    // A small stopwatch whose hand sweeps round, and the seconds beside it.
    Node* clock = stage->CreateChild("Clock");
    clock->sizeDelta = {30, 30};
    clock->anchoredPosition = {-228, 112};
    clock->AddComponent<Image>("circle", kInk);
    Node* face = clock->CreateChild("Face");
    face->sizeDelta = {22, 22};
    face->AddComponent<Image>("circle", kWhite);
    Node* hand = clock->CreateChild("Hand");
    hand->sizeDelta = {3, 9};
    hand->pivot = {0.5f, 0};
    hand->AddComponent<Image>("white", kInk);
    // One turn takes two seconds and repeats without end; the clock goes when NewStage destroys
    // the stage.
    Tweens().Rotate(hand, -360, 2.0f)->SetUnscaled().SetEase(Ease::Linear).SetLoops(-1);
    Node* seconds = stage->CreateChild("Seconds");
    seconds->sizeDelta = {48, 40};
    seconds->anchoredPosition = {-186, 112};
    auto* text = seconds->AddComponent<Text>("0", 26);
    text->bold = true;
    text->monospaceDigits = true;
    text->color = kInk;
    timerText_ = seconds->Handle();
    return bar;
}

}  // namespace tf
