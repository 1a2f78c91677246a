/*
 * Drives a round on the square grid, from pointer or keyboard input to the board, the tray, the
 * score and the saved game. Awake builds the board and tray logic and links their hooks;
 * EnsureCreated attaches the views later, once the layout's nodes exist. A picked shape is held by
 * drag_, previewed with tinted cells and dropped through PlaceObject, which writes it to the
 * board, waits for lines to clear, lets the tray react and then checks whether any move is left.
 * Both kinds of input share drag_, and the selected slot is derived from the shape it holds, so
 * slot and shape have to be read before drag_ forgets it.
 */
#include "grid/GamePlay.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/GameController.h"
#include "core/GameState.h"
#include "engine/Context.h"
#include "engine/scene/HitArea.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "grid/GridHooks.h"
#include "progress/AchievementsManager.h"
#include "present/AudioManager.h"
#include "present/ThemeManager.h"
#include "profile/DataLock.h"
#include "profile/StoredRead.h"
#include "engine/util/Saturating.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

constexpr const char* kScoreKey = "GamePlayScore";
constexpr const char* kBestScoreKey = "GamePlayBestScore";
constexpr Color kHammerOpen = Color::Bytes(183, 170, 236);
constexpr Color kWhite{1, 1, 1, 1};

// A quick filter on the name alone; ResolveCellName still has to parse the row and column and may
// find none.
bool IsCellObject(const Node* n) {
    return n && n->Name().find("Block_") != std::string::npos;
}

// A destroyed child can still be in the list, so the first one not marked as destroyed is taken.
Node* LiveChild(Node* n) {
    if (!n) return nullptr;
    for (const auto& child : n->Children())
        if (!child->IsDestroyed()) return child.get();
    return nullptr;
}

// Gives each mode its own stored entry. The results screen builds the same "bestscore_" key to
// show the best score.
std::string ModeKey(const char* prefix) {
    return std::string(prefix) + ModeName(GameState::Get().gamePlayMode);
}

}  // namespace

GamePlay::GamePlay() = default;

// The theme subscription captures this and would call into a dead screen if it stayed. The checks
// cover teardown, when the context or the theme manager may already be gone.
GamePlay::~GamePlay() {
    if (Context::HasCurrent())
        if (auto* mode = Context::Current().Find<ThemeManager>()) mode->OnThemeChangedEvent.UnsubscribeOwner(this);
}

int GamePlay::Score() {
    return DataLock::Instance().getData(kScoreKey);
}

void GamePlay::Score(int value) {
    DataLock::Instance().setData(kScoreKey, value);
}

int GamePlay::BestScore() {
    return DataLock::Instance().getData(kBestScoreKey);
}

void GamePlay::BestScore(int value) {
    DataLock::Instance().setData(kBestScoreKey, value);
}

GameMode GamePlay::Mode() {
    return GameState::Get().gamePlayMode;
}

// The help flag counts in classic mode only; in any other mode the tutorial is treated as not
// running, whatever the flag says.
bool GamePlay::TutorialRunning() {
    return Mode() == GameMode::classic && GameDataManager::Instance().isHelpRunning == 1;
}

void GamePlay::Awake() {
    board_ = std::make_unique<BlockManager>();
    tray_ = std::make_unique<BlockTrayManager>(nodePtr());
    tray_->LoadCatalogues();
    // The tray borrows the board through a plain pointer, and the hooks capture this. Replacing
    // board_ alone would leave the tray pointing at the old one.
    tray_->board = board_.get();
    board_->hooks.setScore = [this](int value) {
        Score(value);
        SetScoreText(value);
    };
    board_->hooks.restartTimer = [this](int seconds) { RestartTimer(seconds); };
    board_->hooks.addTime = [this](int seconds) { SetTimer(seconds); };
    board_->hooks.hideUndo = [this] { HideUndo(); };
    board_->hooks.spawnReviveShapes = [this] { tray_->SpawnSuggetedBlocks(true); };
    tray_->hooks.resetGame = [this] { ResetForNewGame(); };
}

// The layout's children exist only once the whole tree is built, after Awake.
void GamePlay::EnsureCreated() {
    // Reached from both OnEnable and UpdateUI, whichever runs first. The flag keeps the views,
    // handlers and button bindings from being set up twice.
    if (created_) return;
    created_ = true;
    // A missing board or tray node is only logged, so later lookups of these paths still have to
    // expect null.
    boardView_ = std::make_unique<NodeBoardView>(Find(kBoard), Find(kLabelTemplate), board_->blockImageList);
    board_->view = boardView_.get();
    if (!Find(kBoard)) spdlog::error("GamePlay: the layout has no board at {}", kBoard);
    trayView_ = std::make_unique<NodeTrayView>(Find(kTray), tray_->blockImageList);
    tray_->view = trayView_.get();
    if (!Find(kTray)) spdlog::error("GamePlay: the layout has no tray at {}", kTray);
    WireColliders();
    Bind("PauseUI", [this] { PauseUI(); });
    Bind("OnHelpBtnClicked", [this] { OnHelpBtnClicked(); });
    Bind("ItemUI", [this] { ItemUI(); });
    Bind("OnUndoButtonPressed", [this] { OnUndoButtonPressed(); });
}

void GamePlay::WireColliders() {
    std::vector<HitArea*> areas;
    for (const char* path : {kBoard, kTray})
        if (Node* n = Find(path)) n->GetComponentsInChildren<HitArea>(areas, true);
    for (HitArea* area : areas) {
        // Pressing needs the touched object to find the shape in it. Dragging and releasing act on
        // whatever drag_ holds, so they do not pass the area on.
        area->onDown = [this, area](const PointerEvent& e) { OnPointerDown(area->nodePtr(), e); };
        area->onBeginDrag = [this](const PointerEvent& e) { OnBeginDrag(e); };
        area->onDrag = [this](const PointerEvent& e) { OnDrag(e); };
        area->onUp = [this](const PointerEvent& e) { OnPointerUp(e); };
    }
}

void GamePlay::OnEnable() {
    BaseUI::OnEnable();
    EnsureCreated();
    const bool dark = ThemeManager::StoredIsDark();
    board_->OnEnable(dark);
    board_->OnThemeChanged(dark);
    // ResetBlockColor paints empty cells with this copy, so it has to follow the board's colour
    // here and on each theme change.
    blockColor = board_->blockColor;
    auto& mode = ThemeManager::Instance().OnThemeChangedEvent;
    // Enabling the screen again would otherwise add a second handler beside the first.
    mode.UnsubscribeOwner(this);
    mode.Subscribe(
        [this](bool isDark) {
            board_->OnThemeChanged(isDark);
            blockColor = board_->blockColor;
        },
        this);
    // A board smaller than the layout (the tutorial's) leaves the outer cells out of the game.
    if (Node* cells = Find(kBoard))
        for (const auto& child : cells->Children())
            if (auto rc = BlockManager::ResolveCellName(child->Name()))
                child->SetActive(rc->first < board_->TotalRows && rc->second < board_->TotalColumns);
}

Text* GamePlay::TextAt(const char* path) const {
    Node* n = Find(path);
    return n ? n->GetComponent<Text>() : nullptr;
}

void GamePlay::SetTextAt(const char* path, const std::string& text) const {
    if (Text* t = TextAt(path)) t->SetText(text);
}

// The label is looked up by path and attached on each call, so the counter does not depend on an
// earlier attach.
void GamePlay::SetScoreText(int value) {
    score_.Attach(Find(kScoreText));
    score_.Set(value);
}

// A path the layout lacks is skipped, so callers need not check which widgets a layout offers.
void GamePlay::ShowNode(const char* path, bool shown) const {
    if (Node* n = Find(path)) n->SetActive(shown);
}

// Sets the screen up for a game: the old bomb and coin entries go before the board is initialized,
// and the tray starts last because it works on that board. During the tutorial the tray is not
// started here, and the coin display is not switched on.
void GamePlay::UpdateUI() {
    EnsureCreated();
    SetItemUI();
    TotalMoves = 0;
    ShowNode(kTip, false);
    ShowNode(kLogo, false);
    ShowNode(kHelpButton, Mode() == GameMode::color);
    if (!TutorialRunning())
        if (UIManager* ui = UIManager::Find()) ui->SetCoinObj(true);
    SetScoreText(0);
    SetTextAt(kBestText, "0");
    board_->ClearBombEntries();
    board_->ClearItemEntries();
    // Loads the stored best of the current mode, or 0 when there is none, into the one best score
    // that UpdateScore compares against. GameState must therefore already hold the new mode.
    BestScore(ReadStoredCount(Context::Current().prefs(), ModeKey("bestscore_"), 0));
    SetTextAt(kBestText, std::to_string(BestScore()));
    HideUndo();
    ShowNode(kTip, false);
    hintColorBlocks.clear();
    board_->InitializeBlocks();
    if (Mode() == GameMode::timer) {
        SetTimer(0);
        ShowNode(kTimer, true);
    } else {
        ShowNode(kTimer, false);
    }
    tray_->upcomingBlockFillMode = upcomingBlockFillMode;
    // Score() is read only after InitializeBlocks, since the board can change it through its
    // setScore hook.
    if (!TutorialRunning()) tray_->StartInitGame(Score());
}

Node* GamePlay::PointTest(Vec2 canvasPoint) const {
    HitArea* hit = InputSystem::HitTestUnder(nodePtr(), canvasPoint);
    return hit ? hit->nodePtr() : nullptr;
}

// Derived from the held node's parent instead of being stored, so it becomes -1 as soon as drag_
// holds nothing. Callers that need the slot after a drop read it beforehand.
int GamePlay::SelectedSlot() const {
    Node* shape = drag_.Held();
    return shape && trayView_ ? trayView_->SlotOf(shape->Parent()) : -1;
}

// Points into the tray's slot, so it must not be used once that slot is emptied or dealt again;
// PlaceObject takes a copy for this reason.
const BlockShape* GamePlay::SelectedShape() const {
    int slot = SelectedSlot();
    if (slot < 0 || !tray_->Slot(slot)) return nullptr;
    return &tray_->Slot(slot)->shape.ObjectDetails;
}

void GamePlay::OnPointerDown(Node* object, const PointerEvent& e) {
    if (!object) return;
    // The pointer takes over from the keyboard: its held shape goes back first.
    PutBackKeyboardShape();
    AudioManager::Instance().PlayAudio(AudioType::blockTap);
    // The tap sound plays for a press on any wired object, but only a tray container with a live
    // shape in it goes on to start a drag.
    if (object->Name().find("objcontainer") == std::string::npos) return;
    Node* shape = LiveChild(object);
    if (!shape) return;
    // A tween still running on the shape would overwrite the scale set below.
    Context::Current().tweens.KillTarget(shape);
    Node* inner = shape->Find(NodeTrayView::kInnerName);
    if (inner) inner->localScale = {1, 1};
    shape->localScale = {kHeldScale, kHeldScale};
    drag_.Press(shape, inner ? inner->Find(NodeTrayView::kProbeName) : nullptr, e.position,
                LiftFor(trayView_ ? trayView_->SlotOf(object) : -1));
}

// Lifts the shape by half its enlarged height plus one and a half board cells, converted to world
// units, so taller shapes are raised further above the pointer. One row adds half a shape pitch
// times the held scale, three rows add three halves; zero rows count as one.
Vec2 GamePlay::DragLift(int shapeRows) {
    const float halfHeight =
        static_cast<float>(std::max(1, shapeRows)) * NodeTrayView::kShapePitch * kHeldScale / 2;
    return {0, (halfHeight + 1.5f * kCellPitch) / Canvas::kUnitsPerWorld};
}

// An unknown slot (-1) or an empty one gets the lift of a one-row shape.
Vec2 GamePlay::LiftFor(int slot) const {
    const bool filled = slot >= 0 && tray_->Slot(slot).has_value();
    return DragLift(filled ? tray_->Slot(slot)->shape.ObjectDetails.totalRows : 1);
}

void GamePlay::OnBeginDrag(const PointerEvent& e) {
    drag_.Move(e.position);
}

// A null hit or an object without the cell prefix gives no cell.
std::optional<GamePlay::Cell> GamePlay::CellOf(Node* hit) const {
    return IsCellObject(hit) ? BlockManager::ResolveCellName(hit->Name()) : std::nullopt;
}

void GamePlay::ShowPreview(Cell cell) {
    if (Node* boardNode = Find(kBoard))
        if (Node* target = boardNode->Find(BlockManager::CellName(cell.first, cell.second)))
            CheckForHintBlocks(target);
}

bool GamePlay::Fits(Cell cell) const {
    const BlockShape* shape = SelectedShape();
    return shape && board_->CheckForEmptyBlocks(*shape, cell.first, cell.second);
}

// PlaceObject reads the held shape before its first wait, and KeyboardPlace forgets that shape
// right after this call. The order relies on the routine running up to that wait inside Start.
void GamePlay::Drop(Cell cell) {
    Context::Current().scheduler.Start(PlaceObject(cell.first, cell.second), nodePtr());
}

void GamePlay::OnDrag(const PointerEvent& e) {
    // Drags can also begin on the board, with no shape picked up, and those are ignored.
    if (!drag_.Holding()) return;
    if (TutorialRunning())
        if (auto& stop = GridHooks::Get().stopHandAnimation) stop(*this);
    OnBeginDrag(e);
}

bool GamePlay::CheckForEmptyBlocks(const Node* cell) const {
    const BlockShape* shape = SelectedShape();
    return cell && shape && board_->CheckForEmptyBlocks(*shape, cell->Name());
}

void GamePlay::CheckForHintBlocks(const Node* cell) {
    // The old preview goes first, so moving to a cell where the shape does not fit leaves no tint
    // behind.
    ResetBlockColor();
    const BlockShape* shape = SelectedShape();
    auto rc = cell ? BlockManager::ResolveCellName(cell->Name()) : std::nullopt;
    if (!shape || !rc) return;
    std::vector<BlockData*> targets;
    if (!board_->CheckForEmptyBlocks(*shape, rc->first, rc->second, targets)) return;
    const Color hint = shape->blockColor.WithAlpha(0.5f);
    for (BlockData* t : targets) {
        if (!t || !t->block) continue;
        t->block->SetTint(hint);
        // Coordinates are kept rather than record pointers, because the records can be rebuilt
        // before the tint is taken back.
        hintColorBlocks.push_back({t->rowId, t->columnId});
    }
}

void GamePlay::ResetBlockColor() {
    // Cells filled since the preview are skipped, as their tint now belongs to the placed block.
    for (auto [row, column] : hintColorBlocks)
        if (BlockData* cell = board_->GetBlockData(row, column); cell && cell->block && !cell->isFilled)
            cell->block->SetTint(blockColor);
    hintColorBlocks.clear();
}

void GamePlay::ReturnSelectedShape() {
    if (Node* shape = drag_.Held()) {
        shape->localScale = {NodeTrayView::kTrayScale, NodeTrayView::kTrayScale};
        // The slot is read while the shape is still held; after Forget it would be -1 and the
        // shape's own inner scale could not be found. Without a filled slot the inner scale falls
        // back to 1.
        int slot = SelectedSlot();
        float original = slot >= 0 && tray_->Slot(slot) ? tray_->Slot(slot)->shape.OrigionalScale : 1.0f;
        if (Node* inner = shape->Find(NodeTrayView::kInnerName)) inner->localScale = {original, original};
        shape->anchoredPosition = {0, 0};
    }
    // The returned shape is no longer held: a later drag that starts off the tray moves nothing.
    drag_.Forget();
    AudioManager::Instance().PlayAudio(AudioType::blockBack);
}

void GamePlay::Update(float) {
    auto& input = Context::Current().input;
    UIManager* ui = UIManager::Find();
    // Keys act only while this is the shown, current screen outside the tutorial, so a screen on
    // top does not let them move shapes underneath.
    if (!ui || ui->CurrentScreen() != this || !isShow || TutorialRunning()) return;
    if (input.Pressed()) {
        // The pointer took over.
        if (keySlot_ >= 0 && !drag_.Holding()) keySlot_ = -1;
        return;
    }
    if (input.GetKeyDown(Key::Tab) || input.GetKeyDown(Key::Space)) KeyboardPick();
    if (keySlot_ < 0) return;
    if (input.GetKeyDown(Key::Up)) KeyboardMove(-1, 0);
    if (input.GetKeyDown(Key::Down)) KeyboardMove(1, 0);
    if (input.GetKeyDown(Key::Left)) KeyboardMove(0, -1);
    if (input.GetKeyDown(Key::Right)) KeyboardMove(0, 1);
    if (input.GetKeyDown(Key::Enter)) KeyboardPlace();
}

// Moves the selection to the next slot that has a shape, putting the current one back first. When
// no slot has one, nothing is held and keySlot_ stays -1.
void GamePlay::KeyboardPick() {
    int from = keySlot_;
    if (keySlot_ >= 0 && drag_.Holding()) ReturnSelectedShape();
    keySlot_ = -1;
    for (int step = 1; step <= BlockTrayManager::kSlotCount; ++step) {
        // With nothing selected the search starts at slot 0. With three slots and slot 1 selected
        // it tries 2, 0 and finally 1 again, so a lone shape is simply picked up anew.
        int slot = ((from < 0 ? -1 : from) + step) % BlockTrayManager::kSlotCount;
        Node* shape = trayView_ ? trayView_->ShapeIn(slot) : nullptr;
        if (!shape || !tray_->Slot(slot)) continue;
        keySlot_ = slot;
        Context::Current().tweens.KillTarget(shape);
        Node* inner = shape->Find(NodeTrayView::kInnerName);
        if (inner) inner->localScale = {1, 1};
        shape->localScale = {kHeldScale, kHeldScale};
        // No pointer is involved, so the shape's own position stands in for the press point.
        drag_.Press(shape, inner ? inner->Find(NodeTrayView::kProbeName) : nullptr, shape->CanvasPosition(),
                    LiftFor(slot));
        AudioManager::Instance().PlayAudio(AudioType::blockTap);
        KeyboardShow();
        return;
    }
}

// The cursor stops at the edges instead of wrapping, and it keeps its cell between picks.
void GamePlay::KeyboardMove(int dRow, int dColumn) {
    keyCell_.first = std::clamp(keyCell_.first + dRow, 0, board_->TotalRows - 1);
    keyCell_.second = std::clamp(keyCell_.second + dColumn, 0, board_->TotalColumns - 1);
    KeyboardShow();
}

// Puts the held shape's probe over the cursor cell and previews it there.
void GamePlay::KeyboardShow() {
    Node* shape = drag_.Held();
    Node* boardNode = Find(kBoard);
    Node* cell = boardNode ? boardNode->Find(BlockManager::CellName(keyCell_.first, keyCell_.second)) : nullptr;
    if (!shape || !cell) return;
    // Moves the shape by the distance from its probe to the cell. With the shape at x 5, the probe
    // at 3 and the cell at 7, the shape goes to 9 and the probe lands on 7.
    shape->SetWorldPosition(shape->WorldPosition() + cell->WorldPosition() - ProbeWorldPosition());
    CheckForHintBlocks(cell);
}

void GamePlay::KeyboardPlace() {
    Node* boardNode = Find(kBoard);
    Node* cell = boardNode ? boardNode->Find(BlockManager::CellName(keyCell_.first, keyCell_.second)) : nullptr;
    // The held shape may have gone since it was picked, for example when new shapes were dealt;
    // keyboard selection then simply ends.
    if (!drag_.Holding() || !cell) {
        keySlot_ = -1;
        return;
    }
    if (!CheckForEmptyBlocks(cell)) {
        // Held on: the player moves on to a cell where it fits.
        AudioManager::Instance().PlayAudio(AudioType::blockBack);
        return;
    }
    // The preview is taken back while its cells are still empty, and the selection ends before the
    // drop starts.
    ResetBlockColor();
    keySlot_ = -1;
    // As a release over this cell would: the drop, then the shape is no longer held.
    Drop(keyCell_);
    drag_.Forget();
}

// Returns whether a keyboard selection was active, even if its shape had already gone. Without one
// it changes nothing.
bool GamePlay::PutBackKeyboardShape() {
    if (keySlot_ < 0) return false;
    keySlot_ = -1;
    ResetBlockColor();
    if (drag_.Holding()) ReturnSelectedShape();
    return true;
}

void GamePlay::OnPointerUp(const PointerEvent& e) {
    // A held shape can vanish under the finger (a revive deals new ones); then nothing is held.
    drag_.Release();
    // While the item is enabled, a release also passes the object under the pointer to the hook,
    // which receives null when nothing was hit.
    if (GameState::Get().EnableItem)
        if (auto& hammer = GridHooks::Get().itemCleanBlock) hammer(PointTest(e.position));
}

// Carries out one move. The order matters: lines clear before the tray reacts, and the check for a
// remaining move comes after both, because cleared cells make room and the tray may hold different
// shapes by then.
Routine GamePlay::PlaceObject(int row, int column) {
    const int slot = SelectedSlot();
    const BlockShape* selected = SelectedShape();
    BlockData* anchor = board_->GetBlockData(row, column);
    if (anchor && !anchor->isFilled && selected) {
        // Copied, since the selected shape lives in a tray slot that is emptied further down.
        const BlockShape shape = *selected;
        Node* boardNode = Find(kBoard);
        if (Node* target = boardNode ? boardNode->Find(BlockManager::CellName(row, column)) : nullptr)
            if (Node* drawing = drag_.Held())
                drawing->SetWorldPosition(drawing->WorldPosition() + target->WorldPosition() -
                                          ProbeWorldPosition());
        PlaceBlockNum = board_->PlaceShape(shape, row, column);
        SelectPosisitionV3 = {static_cast<float>(row), static_cast<float>(column)};
        AudioManager::Instance().PlayAudio(AudioType::placeBlock);
        // Ten points per placed cell, so a shape of four cells scores 40. The count-up runs as its
        // own routine and does not hold up the clearing of lines. Colour mode gets no points for
        // placing here.
        if (Mode() != GameMode::color)
            Context::Current().scheduler.Start(UpdateScore(10 * PlaceBlockNum, false), nodePtr());
    }
    Node* drawing = drag_.Held();
    // Dropped from drag_ before the drawing is removed, so nothing goes on holding a node that is
    // about to disappear.
    drag_.Forget();
    if (slot >= 0)
        tray_->RemoveSlotShape(slot);
    else if (drawing)
        drawing->Destroy();
    // The rest of the move waits until the cleared lines have been dealt with.
    co_await CheckForRowColumn();
    if (!TutorialRunning())
        tray_->OnPlacingBlock();
    else if (auto& step = GridHooks::Get().tutorialPlaceObject)
        step(*this);
    CheckForRestObjectPlacing();
    TotalMoves += 1;
    // Bombs count down after the lines have cleared, so one removed by this very move no longer
    // counts.
    if (Mode() == GameMode::bomb) BombCounter();
    if (!TutorialRunning() && Mode() != GameMode::color)
        if (auto& place = GridHooks::Get().placeItem) place();
}

// With `added` set, the points are already in the score and only the display has to catch up. From
// a score of 100, 40 new points store 140 and count from 100 to 140; with `added` and a score of
// 140, the start is worked back to 100 and nothing is added. The start never goes below 0.
Routine GamePlay::UpdateScore(int points, bool showTip, bool added) {
    const int old = added ? std::max(0, Score() - points) : Score();
    if (!added) Score(SaturatingAdd(old, points));
    tray_->SetBlockProbabilityIndex(Score());
    AchievementsManager::Instance().SetUnlockAchievements(Score());
    Context::Current().prefs().SetInt(ModeKey("lastscore_"), Score());
    if (showTip) ShowScoreTip(points);
    score_.Attach(Find(kScoreText));
    // The score is passed as a function, so the count-up can see points added by another update
    // while it is still running.
    co_await score_.CountUp(old, points, [] { return Score(); });
    // Reached only after the count-up, so until then BestScore() can be lower than Score(). The
    // flag set here is what the results screen reads to announce a record.
    if (Score() > BestScore()) {
        GameController::IsHighScore(1);
        BestScore(Score());
        Context::Current().prefs().SetInt(ModeKey("bestscore_"), BestScore());
        SetTextAt(kBestText, std::to_string(BestScore()));
    }
    SaveBoardData();
}

// The tip rises over the last placement's anchor, as it stands when the tip shows.
void GamePlay::ShowScoreTip(int points) {
    Node* tip = Find(kTip);
    if (!tip) return;
    // Worked out when called, not now. Rows go down and columns go right: an anchor at row 2,
    // column 3 shifts the tip by 3 pitches in x and -2 in y.
    auto start = [this] {
        return ininTipNumV3 + Vec2{SelectPosisitionV3.y * kCellPitch, -SelectPosisitionV3.x * kCellPitch};
    };
    Context::Current().scheduler.Start(score_.Tip(tip->Handle(), points, start), nodePtr());
}

// The "totalScore" entry holds the best score and "currentScore" the running one. The remaining
// time is saved in timer mode only, and the undo button stays as it is in bomb mode but is hidden
// in the others.
void GamePlay::SaveBoardData() {
    GameDataManager& doc = GameDataManager::Instance();
    doc.SetHeader("totalScore", "score", std::to_string(BestScore()));
    doc.SetHeader("currentScore", "score", std::to_string(Score()));
    if (Mode() == GameMode::timer) doc.SetHeader("timerValue", "time", std::to_string(TimerValue));
    doc.SavePoint();
    if (Mode() != GameMode::bomb) HideUndo();
}

void GamePlay::CheckForRestObjectPlacing() {
    // The best is raised only once the score has counted up, after this check: a losing move that
    // sets a record must hand over its own score as the best.
    if (tray_->HasNoPlaceLeft(*board_))
        GameController::Revive(Score(), std::max(Score(), BestScore()), OverReasonType::NoPlace);
}

// Timer mode also gets its bar back to full width with its height unchanged. RestartTimer is
// called in every mode.
void GamePlay::ResetForNewGame() {
    Score(0);
    SetScoreText(0);
    TotalMoves = 0;
    if (Mode() == GameMode::timer) {
        if (Node* bar = Find(kBarImage)) bar->SetSize({kBarWidth, bar->Size().y});
        SetTimer(0);
    }
    RestartTimer(TotalTimerValue);
}

void GamePlay::PauseUI() {
    // The game is paused before the popup is requested, and also when no UI manager is found.
    TogglePauseGame(true);
    if (UIManager* ui = UIManager::Find()) ui->PushPopup(UIScreens::PauseNewPopup);
}

void GamePlay::OnHelpBtnClicked() {
    if (UIManager* ui = UIManager::Find()) ui->PushPopup(UIScreens::ColorModeIntroPopup);
}

void GamePlay::ItemUI() {
    GameState& state = GameState::Get();
    // Once the allowed uses are spent, the press is ignored, without sound or popup.
    if (state.EnabmeItemTimes >= state.EnabmeItemMaxTimes) return;
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick2);
    if (UIManager* ui = UIManager::Find()) ui->PushPopup(UIScreens::ItemPopup);
    SetItemUI();
}

// The background has its own colour while uses are left and turns white when they run out.
void GamePlay::SetItemUI() {
    GameState& state = GameState::Get();
    if (Node* bg = Find(kHammerBg))
        if (auto* image = bg->GetComponent<Image>())
            image->color = state.EnabmeItemTimes < state.EnabmeItemMaxTimes ? kHammerOpen : kWhite;
}

void GamePlay::OnUndoButtonPressed() {
    board_->ProcessUndo();
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick3);
}

void GamePlay::HideUndo() {
    ShowNode(kUndoButton, false);
}

}  // namespace tf
