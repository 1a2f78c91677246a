#include "grid/GamePlayHelp.h"

#include <cmath>
#include <set>

#include <spdlog/spdlog.h>

#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "engine/scene/HitArea.h"
#include "grid/GamePlay.h"
#include "grid/IntroAndHelpScreen.h"
#include "grid/NodeTrayView.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

constexpr int kHelpTexts = 5;
constexpr float kFramePulseAlpha = 0.45f;
constexpr float kFramePulseSeconds = 0.8f;
constexpr float kUntouchableAlpha = 0.45f;

std::string HelpName(int number) {
    return "txt-help" + std::to_string(number);
}

}  // namespace

ClassicHelp_Gameplay::ClassicHelp_Gameplay() = default;

ClassicHelp_Gameplay::~ClassicHelp_Gameplay() = default;

ClassicHelp_Gameplay* ClassicHelp_Gameplay::Beside(GamePlay& game) {
    return game.node().GetComponent<ClassicHelp_Gameplay>();
}

void ClassicHelp_Gameplay::Awake() {
    if (auto* screen = node().GetComponent<BaseUI>())
        screen->OnClose.Subscribe([this](BaseUI*) { OnScreenClosed(); }, this);
    else
        spdlog::error("tutorial: the tutorial screen has no screen component");
}

void ClassicHelp_Gameplay::OnEnable() {
    Context::Current().scheduler.Start(StartTutorial(), nodePtr());
}

GamePlay* ClassicHelp_Gameplay::Game() const {
    return node().GetComponent<GamePlay>();
}

BlockTrayManager* ClassicHelp_Gameplay::Tray() const {
    GamePlay* game = Game();
    return game ? &game->Tray() : nullptr;
}

NodeTrayView* ClassicHelp_Gameplay::TrayView() const {
    GamePlay* game = Game();
    return game ? game->TrayView() : nullptr;
}

Node* ClassicHelp_Gameplay::BoardCell(int row, int column) const {
    Node* board = node().Find(GamePlay::kBoard);
    return board ? board->Find(BlockManager::CellName(row, column)) : nullptr;
}

void ClassicHelp_Gameplay::After(double seconds, void (ClassicHelp_Gameplay::*step)()) {
    Context::Current().scheduler.Delay(
        seconds, [this, step] { (this->*step)(); }, nodePtr());
}

Routine ClassicHelp_Gameplay::StartTutorial() {
    // The opener resets the tray and the document right after opening; the script starts on them.
    co_await NextFrame();
    if (!Game() || !Tray() || !TrayView()) {
        spdlog::error("tutorial: the tutorial screen has no square-grid game");
        co_return;
    }
    HelpContent = node().Find(kContent) ? node().Find(kContent)->Handle() : NodeHandle{};
    blockContainer = TrayView()->Container() ? TrayView()->Container()->Handle() : NodeHandle{};
    helpMode = kHorizontal;
    for (int n = 1; n <= kHelpTexts; ++n) ShowHelp(n, false);
    if (Node* hand = node().Find(kHand)) hand->SetActive(false);
    PlaceGuideFrame();
    Tray()->CheckBlockTrayList();
    PlaceObject();
    After(kColourDelay, &ClassicHelp_Gameplay::ChangeBlockColor);
    ShowHelp(1, true);
    handImage = node().Find(kHand) ? node().Find(kHand)->Handle() : NodeHandle{};
    After(kHandDelay, &ClassicHelp_Gameplay::HandAnimation);
}

// The frame is centred on the middle cell, where row 2 and column 2 cross, so a quarter turn moves
// it from the row onto the column.
void ClassicHelp_Gameplay::PlaceGuideFrame() {
    Node* frame = node().Find(kRect);
    Node* centre = BoardCell(kTargetLine, kTargetLine);
    if (!frame) return;
    if (centre) frame->SetCanvasPosition(centre->CanvasPosition());
    frame->rotation = 0;
    frame->SetActive(true);
    auto& tweens = Context::Current().tweens;
    tweens.KillTarget(frame);
    frame->groupAlpha = 1;
    tweens.GroupAlpha(frame, kFramePulseAlpha, kFramePulseSeconds)
        ->SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine);
}

void ClassicHelp_Gameplay::ShowHelp(int number, bool shown) {
    if (Node* content = HelpContent.Get())
        if (Node* text = content->Find(HelpName(number))) text->SetActive(shown);
}

bool ClassicHelp_Gameplay::HelpShown(int number) const {
    Node* content = HelpContent.Get();
    Node* text = content ? content->Find(HelpName(number)) : nullptr;
    return text && text->ActiveSelf();
}

void ClassicHelp_Gameplay::SetTouchable(int slot, bool touchable) {
    NodeTrayView* view = TrayView();
    Node* slotNode = view ? view->SlotNode(slot) : nullptr;
    if (!slotNode) return;
    if (auto* hit = slotNode->GetComponent<HitArea>()) hit->SetEnabled(touchable);
    // A shape out of reach looks it.
    slotNode->groupAlpha = touchable ? 1.0f : kUntouchableAlpha;
}

bool ClassicHelp_Gameplay::IsSlotTouchable(int slot) const {
    NodeTrayView* view = TrayView();
    Node* slotNode = view ? view->SlotNode(slot) : nullptr;
    auto* hit = slotNode ? slotNode->GetComponent<HitArea>() : nullptr;
    return hit && hit->IsEnabled();
}

void ClassicHelp_Gameplay::PlaceObject() {
    BlockTrayManager* tray = Tray();
    NodeTrayView* view = TrayView();
    if (!tray || !view) return;
    const bool row = IsRowPhase();
    // Slot 1 and this one take the phase's shapes; the remaining slot keeps its shape out of reach.
    const int partner = row ? 0 : 2;
    const int first = row ? 0 : 2;
    SetTouchable(UntouchableSlot(), false);
    const int filled = tray->FilledSlotCount();
    if (filled == 0) {
        SetTouchable(1, false);
        SetTouchable(partner, false);
        for (int slot = 0; slot < BlockTrayManager::kSlotCount; ++slot)
            tray->PlaceTemplate(slot, first + slot);
        view->PlayEntrance(blockTransitionTime);
    } else if (filled == 2) {
        for (int empty = 0; empty < BlockTrayManager::kSlotCount; ++empty) {
            if (tray->Slot(empty)) continue;
            for (int later = empty + 1; later < BlockTrayManager::kSlotCount; ++later)
                swapObject(later, later - 1);
            break;
        }
        const int last = BlockTrayManager::kSlotCount - 1;
        tray->PlaceTemplate(last, 2);
        view->SlideIn(last, kSlideFromX, blockTransitionTime);
    }
    SetTouchable(1, true);
    SetTouchable(partner, true);
}

void ClassicHelp_Gameplay::swapObject(int from, int to) {
    if (BlockTrayManager* tray = Tray()) tray->MoveSlotShape(from, to);
}

void ClassicHelp_Gameplay::ChangeBlockColor() {
    GamePlay* game = Game();
    if (!game) return;
    const bool row = IsRowPhase();
    for (BlockData& cell : game->Board().BlockList) {
        const bool target = (row ? cell.rowId : cell.columnId) == kTargetLine;
        if (cell.block) cell.block->SetTint(target ? kHighlight : kDim);
        // Only the target line takes the probe, so a shape released anywhere else goes back.
        if (Node* n = BoardCell(cell.rowId, cell.columnId))
            if (auto* hit = n->GetComponent<HitArea>()) hit->SetEnabled(target);
    }
    if (!row)
        if (Node* frame = node().Find(kRect)) frame->rotation = 90;
}

void ClassicHelp_Gameplay::MoveHand(float delay) {
    Node* hand = handImage.Get();
    if (!hand) return;
    auto& tweens = Context::Current().tweens;
    tweens.KillTarget(hand);
    tweens.Move(hand, targetPosition, kHandMoveSeconds)->SetDelay(delay).SetEase(Ease::Linear);
}

// A dragged shape rides above the finger and its probe sits off the finger's point, so a hand
// that ends on the target cell would lead the player to drop a row too high: the hand ends where
// the finger must be for the probe to land on the target.
Vec2 ClassicHelp_Gameplay::FingerTargetFor(Node* shape, Vec2 targetWorld) {
    Node* probe = shape ? shape->FindDeep(NodeTrayView::kProbeName) : nullptr;
    Node* inner = shape ? shape->Find(NodeTrayView::kInnerName) : nullptr;
    Vec2 offset{0, 0};
    // The lift follows the shape's height: count the rows of its drawn cells.
    std::set<int> rows;
    if (inner)
        for (const auto& cell : inner->Children())
            if (cell->Name().rfind("cell_", 0) == 0) rows.insert(static_cast<int>(std::lround(cell->anchoredPosition.y)));
    if (probe) {
        // Measure the probe in the pose a drag gives the shape (see GamePlay's pointer-down).
        Vec2 shapeScale = shape->localScale;
        Vec2 innerScale = inner ? inner->localScale : Vec2{1, 1};
        shape->localScale = {GamePlay::kHeldScale, GamePlay::kHeldScale};
        if (inner) inner->localScale = {1, 1};
        offset = probe->WorldPosition() - shape->WorldPosition();
        shape->localScale = shapeScale;
        if (inner) inner->localScale = innerScale;
    }
    return targetWorld - GamePlay::DragLift(static_cast<int>(rows.size())) - offset;
}

void ClassicHelp_Gameplay::HandAnimation() {
    Node* hand = handImage.Get();
    NodeTrayView* view = TrayView();
    if (!hand || !view) return;
    const bool rowGuide = HelpShown(1);
    const int slot = rowGuide ? 0 : 2;
    Node* target = rowGuide ? BoardCell(kTargetLine, 1) : BoardCell(1, kTargetLine);
    Node* start = view->ShapeIn(slot) ? view->ShapeIn(slot) : view->SlotNode(slot);
    if (!target || !start) return;
    targetPosition = FingerTargetFor(start, target->WorldPosition());
    blockPosition = start->WorldPosition();
    hand->SetWorldPosition(blockPosition);
    hand->SetActive(true);
    MoveHand(kHandStartDelay);
    auto& scheduler = Context::Current().scheduler;
    scheduler.Stop(repeat_);
    repeat_ = scheduler.Start(RepeatHandLoop(), nodePtr());
}

Routine ClassicHelp_Gameplay::RepeatHandLoop() {
    co_await Wait(kFirstRepeat);
    for (;;) {
        RepeatHandAnimation();
        co_await Wait(kRepeatEvery);
    }
}

// A hand hidden by a drag stays hidden; it only moves on, out of sight, until the next phase.
void ClassicHelp_Gameplay::RepeatHandAnimation() {
    Node* hand = handImage.Get();
    if (!hand) return;
    hand->SetWorldPosition(blockPosition);
    MoveHand(kHandRepeatDelay);
}

void ClassicHelp_Gameplay::StophandAnimation() {
    Node* hand = handImage.Get();
    if (!hand || !hand->ActiveSelf()) return;
    Context::Current().tweens.KillTarget(hand);
    hand->SetActive(false);
}

void ClassicHelp_Gameplay::OnLineFound(const std::string& line) {
    // Each phase ends once: a second line of the same kind changes nothing.
    if (line == "row" && IsRowPhase())
        OnRowComplete();
    else if (line == "column" && helpMode == kVerticle && !HelpShown(5))
        OnColumnComplete();
}

void ClassicHelp_Gameplay::OnRowComplete() {
    ShowHelp(1, false);
    ShowHelp(3, true);
    ShowHelp(2, true);
    helpMode = kVerticle;
    After(kPhaseDelay, &ClassicHelp_Gameplay::ResetBlockContainer);
}

void ClassicHelp_Gameplay::ResetBlockContainer() {
    ChangeBlockColor();
    if (BlockTrayManager* tray = Tray())
        for (int slot = 0; slot < BlockTrayManager::kSlotCount; ++slot) tray->RemoveSlotShape(slot);
    After(kRefillDelay, &ClassicHelp_Gameplay::PlaceObject);
    ShowHelp(3, false);
    ShowHelp(2, false);
    ShowHelp(4, true);
    After(kHandDelay, &ClassicHelp_Gameplay::HandAnimation);
}

void ClassicHelp_Gameplay::OnColumnComplete() {
    ShowHelp(4, false);
    ShowHelp(5, true);
    if (Node* frame = node().Find(kRect)) frame->SetActive(false);
    After(kCompleteDelay, &ClassicHelp_Gameplay::helpComplete);
}

void ClassicHelp_Gameplay::helpComplete() {
    if (GameController* controller = GameController::Find()) controller->OnBackButtonPressed();
    GameDataManager::Instance().isHelpRunning = 0;
    UIManager* ui = UIManager::Find();
    if (!ui) return;
    ui->PushPopup(UIScreens::ClassicHelpIntro3Popup);
    // The screen goes for good, so the next tutorial starts on a new one. Nothing of this
    // component is touched after this call.
    ui->ClearSceneById(UIScreens::GamePlayHelpUI);
}

// Closed before it was complete (the back key): the tutorial no longer runs, and if nothing is left
// on screen the mode list comes back.
void ClassicHelp_Gameplay::OnScreenClosed() {
    GameDataManager::Instance().isHelpRunning = 0;
    IntroAndHelpScreen::ShowModeListIfNothingShown();
}

}  // namespace tf
