/*
 * Runs a hex game on screen, from picking up a tray shape to saving the move or ending the game.
 * Awake builds the board and tray logic and joins them with hooks; EnsureCreated later adds the
 * views, once the layout's nodes are needed. Pointer input goes through the drag helper, which
 * calls back into CellOf, the preview methods, Drop and Return. A drop starts PlaceObject, which
 * fills the cells, waits for the clearing, refills the tray and then checks whether the game is
 * over. Score and best score live in DataLock, while the game document holds what undo and
 * resuming need.
 */
#include "hex/GameHexPlay.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/GameController.h"
#include "core/GameState.h"
#include "engine/Context.h"
#include "engine/scene/HitArea.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "grid/CellView.h"
#include "present/AudioManager.h"
#include "present/ThemeManager.h"
#include "profile/DataLock.h"
#include "progress/AchievementsManager.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

constexpr const char* kBestScorePref = "bestscore_hexa";
constexpr const char* kLastScorePref = "lastscore_hexa";

bool IsCellObject(const Node* n) {
    return n && n->Name().find("Block_") != std::string::npos;
}

// A destroyed child can still be listed under its parent, so the first one not marked destroyed is
// taken.
Node* LiveChild(Node* n) {
    if (!n) return nullptr;
    for (const auto& child : n->Children())
        if (!child->IsDestroyed()) return child.get();
    return nullptr;
}

bool HexaIsCurrent() {
    return GameState::Get().gamePlayMode == GameMode::hexa;
}

}  // namespace

GameHexPlay::GameHexPlay() = default;

GameHexPlay::~GameHexPlay() {
    // The theme subscription holds a pointer to this screen. At shutdown the context may already
    // be gone, and then there is nothing to unsubscribe from.
    if (Context::HasCurrent())
        if (auto* mode = Context::Current().Find<ThemeManager>())
            mode->OnThemeChangedEvent.UnsubscribeOwner(this);
}

GameHexPlay* GameHexPlay::Instance() {
    UIManager* ui = UIManager::Find();
    return ui ? ui->Existing<GameHexPlay>(UIScreens::GamePlayHexUI) : nullptr;
}

// The score is kept in DataLock under a key and not in a field, so the static accessors need no
// screen instance.
int GameHexPlay::Score() {
    return DataLock::Instance().getData(kScoreKey);
}
void GameHexPlay::Score(int value) {
    DataLock::Instance().setData(kScoreKey, value);
}
int GameHexPlay::BestScore() {
    return DataLock::Instance().getData(kBestScoreKey);
}
void GameHexPlay::BestScore(int value) {
    DataLock::Instance().setData(kBestScoreKey, value);
}

// Sets up the logic without touching layout nodes. The tray and board reach each other through a
// raw pointer and through hooks that capture this screen, so the screen has to own both for as
// long as either is in use.
void GameHexPlay::Awake() {
    Context& ctx = Context::Current();
    board_ = std::make_unique<BlockManager>();
    board_->blockTrayImage = blockTrayImage;
    board_->coinImage = coinImage;
    tray_ = std::make_unique<BlockHexTrayManager>(ctx);
    tray_->LoadCatalogue();
    tray_->board = board_.get();
    board_->blockImageList = tray_->blockImageList;
    board_->hooks.setScore = [this](int value) {
        Score(value);
        SetScoreText(value);
    };
    board_->hooks.hideUndo = [this] { HideUndo(); };
    board_->hooks.spawnReviveShapes = [this] { tray_->SpawnSuggetedBlocks(); };
    tray_->hooks.resetGame = [this] { ResetForNewGame(); };
    tray_->hooks.isCurrentGame = [] { return HexaIsCurrent(); };
}

// Called from OnEnable and UpdateUI, so whichever comes first builds the views and later calls
// return at once. Awake must have run, because the views are handed to the board and tray made
// there.
void GameHexPlay::EnsureCreated() {
    if (created_) return;
    created_ = true;
    layout_ = HexBoardLayout::Load(Context::Current().resources);
    column1List = layout_.column1List;
    column2List = layout_.column2List;
    Node* boardNode = Find(kBoard);
    if (!boardNode) spdlog::error("GameHexPlay: the layout has no board at {}", kBoard);
    boardView_ = std::make_unique<NodeBoardView>(boardNode, Find(kLabelTemplate), board_->blockImageList);
    board_->view = boardView_.get();
    score_.Attach(Find(kScoreText));
    trayView_ = std::make_unique<HexTrayView>(Find(kTray), tray_->blockImageList, layout_.geometry);
    tray_->view = trayView_.get();
    if (!Find(kTray)) spdlog::error("GameHexPlay: the layout has no tray at {}", kTray);
    WireColliders();
    Bind("PauseUI", [this] { PauseUI(); });
    Bind("ItemUI", [this] { ItemUI(); });
    Bind("OnUndoButtonPressed", [this] { OnUndoButtonPressed(); });
}

void GameHexPlay::WireColliders() {
    std::vector<HitArea*> areas;
    for (const char* path : {kBoard, kTray})
        if (Node* n = Find(path)) n->GetComponentsInChildren<HitArea>(areas, true);
    for (HitArea* area : areas) {
        // The press alone needs the node it hit; dragging and releasing work from the held shape
        // and the pointer position.
        area->onDown = [this, area](const PointerEvent& e) { OnPointerDown(area->nodePtr(), e); };
        area->onBeginDrag = [this](const PointerEvent& e) { OnBeginDrag(e); };
        area->onDrag = [this](const PointerEvent& e) { OnDrag(e); };
        area->onUp = [this](const PointerEvent& e) { OnPointerUp(e); };
    }
}

void GameHexPlay::OnEnable() {
    BaseUI::OnEnable();
    EnsureCreated();
    const bool dark = ThemeManager::StoredIsDark();
    board_->OnEnable(dark);
    // The board's index space is the layout's, whatever mode the square board would read.
    board_->TotalRows = layout_.rows;
    board_->TotalColumns = layout_.columns;
    OnThemeChanged(dark);
    auto& mode = ThemeManager::Instance().OnThemeChangedEvent;
    // OnDisable leaves the theme subscription in place, so the old one is dropped first; otherwise
    // each reopening would add another handler.
    mode.UnsubscribeOwner(this);
    mode.Subscribe([this](bool isDark) { OnThemeChanged(isDark); }, this);
    Context::Current().input.onKeyDown.Subscribe([this](Key k) { OnKey(k); }, this);
}

void GameHexPlay::OnDisable() {
    BaseUI::OnDisable();
    if (Context::HasCurrent()) Context::Current().input.onKeyDown.UnsubscribeOwner(this);
    DropKeyHold();
}

void GameHexPlay::OnThemeChanged(bool isDark) {
    board_->OnThemeChanged(isDark);
    // Taken after the board has switched theme, since ResetBlockColor uses this copy to restore
    // previewed cells.
    blockColor = board_->blockColor;
}

Node* GameHexPlay::CellNode(int row, int column) const {
    Node* b = Find(kBoard);
    return b ? b->Find(BlockManager::CellName(row, column)) : nullptr;
}

void GameHexPlay::SetTextAt(const char* path, const std::string& text) const {
    if (Node* n = Find(path))
        if (auto* t = n->GetComponent<Text>()) t->SetText(text);
}

void GameHexPlay::ShowNode(const char* path, bool shown) const {
    if (Node* n = Find(path)) n->SetActive(shown);
}

void GameHexPlay::UpdateUI() {
    EnsureCreated();
    // Drop refuses to place while this flag is set, so a placement that never reached its end
    // would otherwise block the reopened screen.
    isBeginingPlace = false;
    ShowNode(kLogo, false);
    SetItemUI();
    if (UIManager* ui = UIManager::Find()) ui->SetCoinObj(true);
    SetScoreText(0);
    SetTextAt(kBestText, "0");
    ShowNode(kTip, false);
    board_->ClearItemEntries();
    board_->ClearBombEntries();
    BestScore(Context::Current().prefs().GetInt(kBestScorePref, 0));
    SetTextAt(kBestText, std::to_string(BestScore()));
    blockColor = board_->blockColor;
    HideUndo();
    hintColorBlocks.clear();
    board_->InitializeBlocks();
    // Has to follow InitializeBlocks, which brings in the stored entries that are filtered here.
    DropForeignEntries();
    tray_->upcomingBlockFillMode = upcomingBlockFillMode;
    if (!trayDealt_) {
        trayDealt_ = true;
        tray_->FirstFill();
    } else {
        tray_->OnScreenShown();
    }
    // Comes after the deal because FirstFill puts the level back to 0. With a score of 5000 the
    // first shapes are still drawn from level-0 weights, and the level-1 weights join the pool
    // afterwards.
    tray_->SetBlockProbabilityIndex(Score());
}

// Takes the cell back to the empty look and, if it is filled, puts its block sprite on top. The
// colour comes from the document; a missing, unknown or NONE colour falls back to RED. The tint
// turns white so that the empty cell's tint does not colour the sprite.
void GameHexPlay::RestoreCellLook(BlockData& cell) {
    if (!cell.block) return;
    cell.block->RemoveLabel();
    board_->SetEmptyLook(cell);
    if (!cell.isFilled) return;
    pugi::xml_node block = GameDataManager::Instance().FindCellElement("block", cell.rowId, cell.columnId);
    auto color = ParseBlockColorName(block.child("color").attribute("color").value());
    cell.block->SetTint({1, 1, 1, 1});
    cell.block->SetSprite(
        tray_->BlockSprite(color && *color != BlockColorName::NONE ? *color : BlockColorName::RED));
}

// Removes each rejected entry from the board's list and from the document and repaints its cell.
// Needed after every step that loads board state: opening the screen, undo and revive.
void GameHexPlay::DropForeignEntries() {
    GameDataManager& doc = GameDataManager::Instance();
    if (!board_->bombPlacingDetails.empty()) {
        spdlog::warn("hexa: {} stored bomb cells ignored", board_->bombPlacingDetails.size());
        for (BombModedetails& b : board_->bombPlacingDetails)
            if (BlockData* cell = board_->GetBlockData(b.block.rowId, b.block.columnId))
                RestoreCellLook(*cell);
        board_->bombPlacingDetails.clear();
        doc.RemoveAllBombNodes();
    }
    auto& items = board_->itemPlacingDetails;
    for (size_t i = 0; i < items.size();) {
        // A copy, because the entry is still used after it has been erased from the list.
        const ItemModedetails entry = items[i];
        if (entry.counter >= 1 && entry.counter <= 3) {
            ++i;
            continue;
        }
        spdlog::warn("hexa: stored coin cell {},{} holds {} coins; dropped", entry.block.rowId,
                     entry.block.columnId, entry.counter);
        // The index stays put after an erase, as the next entry slides into its place. With
        // counters 2, 5, 3 the 5 goes at index 1, and the 3 is then checked at index 1.
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        doc.removeItemNode(entry.block.rowId, entry.block.columnId);
        if (BlockData* cell = board_->GetBlockData(entry.block.rowId, entry.block.columnId))
            RestoreCellLook(*cell);
    }
}

Node* GameHexPlay::PointTest(Vec2 canvasPoint) const {
    std::vector<HitArea*> areas;
    node().GetComponentsInChildren<HitArea>(areas, false);
    // Walks backwards because later nodes are drawn over earlier ones, so the first match is the
    // one on top.
    for (auto it = areas.rbegin(); it != areas.rend(); ++it)
        if ((*it)->IsEnabled() && (*it)->nodePtr()->ActiveInHierarchy() && (*it)->Contains(canvasPoint))
            return (*it)->nodePtr();
    return nullptr;
}

// The slot is found through the shape's parent node. Gives -1 when nothing is held, the held node
// is gone or the tray view does not exist.
int GameHexPlay::SelectedSlot() const {
    Node* shape = SelectedObject.Get();
    return shape && trayView_ ? trayView_->SlotOf(shape->Parent()) : -1;
}

// The pointer leads into the tray's slot and is good only until that slot changes; PlaceObject
// therefore copies the shape.
const BlockShape* GameHexPlay::SelectedShape() const {
    int slot = SelectedSlot();
    if (slot < 0 || !tray_->Slot(slot)) return nullptr;
    return &tray_->Slot(slot)->shape.ObjectDetails;
}

// Falls back to the shape's own position when it has no probe node, and to the zero vector when
// nothing is held.
Vec2 GameHexPlay::ProbeWorldPosition() const {
    Node* shape = SelectedObject.Get();
    Node* probe =
        shape ? shape->Find(std::string(NodeTrayView::kInnerName) + "/" + NodeTrayView::kProbeName) : nullptr;
    if (probe) return probe->WorldPosition();
    return shape ? shape->WorldPosition() : Vec2{};
}

void GameHexPlay::Select(Node* shape) {
    blockSelected = true;
    SelectedObject = shape->Handle();
    // A slide-in or entrance tween still running on the shape would go on moving it while it is
    // held.
    Context::Current().tweens.KillTarget(shape);
    // The held size is set on the outer node alone, with the inner one at 1; ReturnSelectedShape
    // puts both scales back.
    if (Node* inner = shape->Find(NodeTrayView::kInnerName)) inner->localScale = {1, 1};
    shape->localScale = {HexTrayView::kDragScale, HexTrayView::kDragScale};
    // Drawn over everything else on the screen, the board included.
    if (Node* slot = shape->Parent())
        if (Node* tray = slot->Parent()) tray->SetAsLastSibling();
}

void GameHexPlay::OnPointerDown(Node* object, const PointerEvent& e) {
    // Board cells are wired to the same handler, so a press outside a tray slot ends here.
    if (!object || object->Name().find("objcontainer") == std::string::npos) return;
    Node* shape = LiveChild(object);
    if (!shape) return;
    DropKeyHold();
    Select(shape);
    Node* inner = shape->Find(NodeTrayView::kInnerName);
    drag_.Press(shape, inner ? inner->Find(NodeTrayView::kProbeName) : nullptr, e.position);
}

void GameHexPlay::OnBeginDrag(const PointerEvent& e) {
    isBeginingPlace = false;
    OnDrag(e);
}

void GameHexPlay::OnDrag(const PointerEvent& e) {
    // While the keys hold a shape, pointer movement must not drag it away.
    if (keySlot_ >= 0) return;
    drag_.Move(e.position);
}

std::optional<GameHexPlay::Cell> GameHexPlay::CellOf(Node* hit) const {
    if (!IsCellObject(hit)) return std::nullopt;
    return BlockManager::ResolveCellName(hit->Name());
}

bool GameHexPlay::CheckForEmptyBlocks(Cell cell) const {
    const BlockShape* shape = SelectedShape();
    return shape && board_->CheckForEmptyBlocks(*shape, cell.first, cell.second);
}

// Clears the old preview before anything else, so moving to a cell where the shape does not fit
// leaves no tint behind. Cells are tinted only when the whole shape fits, and they are remembered
// by row and column for ResetBlockColor.
void GameHexPlay::CheckForHintBlocks(Cell cell) {
    ResetBlockColor();
    const BlockShape* shape = SelectedShape();
    if (!shape) return;
    std::vector<BlockData*> targets;
    if (!board_->CheckForEmptyBlocks(*shape, cell.first, cell.second, targets)) return;
    const Color hint = shape->blockColor.WithAlpha(0.5f);
    for (BlockData* t : targets) {
        if (!t || !t->block) continue;
        t->block->SetTint(hint);
        hintColorBlocks.push_back({t->rowId, t->columnId});
    }
}

void GameHexPlay::ResetBlockColor() {
    // A previewed cell may have been filled since by the placement; it is skipped so that the
    // empty tint does not colour its block.
    for (auto [row, column] : hintColorBlocks)
        if (BlockData* cell = board_->GetBlockData(row, column); cell && cell->block && !cell->isFilled)
            cell->block->SetTint(blockColor);
    hintColorBlocks.clear();
}

void GameHexPlay::ReturnSelectedShape() {
    if (Node* shape = SelectedObject.Get()) {
        shape->localScale = {NodeTrayView::kTrayScale, NodeTrayView::kTrayScale};
        // The slot is looked up while SelectedObject is still set; after the reset below it could
        // not be found. The state is cleared even if the node has already gone.
        int slot = SelectedSlot();
        float original = slot >= 0 && tray_->Slot(slot) ? tray_->Slot(slot)->shape.OrigionalScale : 1.0f;
        if (Node* inner = shape->Find(NodeTrayView::kInnerName)) inner->localScale = {original, original};
        shape->anchoredPosition = {0, 0};
    }
    blockSelected = false;
    SelectedObject = {};
    keySlot_ = -1;
    drag_.Forget();
}

void GameHexPlay::OnPointerUp(const PointerEvent& e) {
    // A held shape can vanish under the finger (a revive deals new ones); then nothing is held.
    if (blockSelected && !SelectedObject) {
        blockSelected = false;
        drag_.Forget();
    }
    if (keySlot_ < 0) drag_.Release();
    if (GameState::Get().EnableItem) ItemCleanBlock(PointTest(e.position));
}

void GameHexPlay::Drop(Cell cell) {
    if (isBeginingPlace || !blockSelected) {
        ReturnSelectedShape();
        return;
    }
    // Set before the routine starts, so a second release during the placement returns its shape
    // and starts no second one.
    isBeginingPlace = true;
    Context::Current().scheduler.Start(PlaceObject(cell.first, cell.second), nodePtr());
}

Routine GameHexPlay::PlaceObject(int row, int column) {
    // Identifies this move in clearing_ and saveAfterScore_, so its delayed save is not confused
    // with that of another move.
    const int placement = ++placements_;
    const int slot = SelectedSlot();
    const BlockShape* selected = SelectedShape();
    BlockData* anchor = board_->GetBlockData(row, column);
    if (anchor && !anchor->isFilled && selected) {
        // Copied because the original sits in the tray slot that is emptied further down.
        const BlockShape shape = *selected;
        PlaceBlockNum = board_->PlaceShape(shape, row, column);
        // x holds the row and y the column; ShowScoreTip reads them back in that order.
        SelectPosisitionV3 = {static_cast<float>(row), static_cast<float>(column)};
        AudioManager::Instance().PlayAudio(AudioType::placeBlock);
        Context::Current().scheduler.Start(SaveLater(placement), nodePtr());
    }
    blockSelected = false;
    keySlot_ = -1;
    if (slot >= 0)
        tray_->RemoveSlotShape(slot);
    else if (Node* drawing = SelectedObject.Get())
        drawing->Destroy();
    SelectedObject = {};
    // Marks the clear as running before the delayed save can wake up. If the clear outlasts
    // kSaveDelay, SaveLater finds the number here and leaves the save to the lines after the wait;
    // if it ends sooner, the number is gone and SaveLater saves by itself.
    clearing_.insert(placement);
    co_await CheckForRowColumn();
    clearing_.erase(placement);
    if (saveAfterScore_.erase(placement)) SaveBoardData();
    // The refill comes before the end check, which must judge the shapes the player has now.
    tray_->OnPlacingBlock();
    CheckForRestObjectPlacing();
    TotalMoves += 1;
    PlaceItem();
    isBeginingPlace = false;
}

Routine GameHexPlay::SaveLater(int placement) {
    co_await Wait(kSaveDelay);
    // A clear of several lines still runs at this point: the save waits for its score, so a
    // revive never restores a half-cleared board.
    if (clearing_.count(placement))
        saveAfterScore_.insert(placement);
    else
        SaveBoardData();
}

// Stores the new score at once and lets the display catch up. With a best of 500 and a score of
// 480, 50 points make the score 530 straight away, while the best becomes 530 only after the
// count-up.
Routine GameHexPlay::UpdateScore(int points) {
    const int old = Score();
    Score(old + points);
    // The board in the document already shows the move: its score goes with it, so a quit before
    // the move's save point keeps both.
    if (HexaIsCurrent()) GameDataManager::Instance().SetHeader("currentScore", "score", std::to_string(Score()));
    AchievementsManager::Instance().SetUnlockAchievements(GameMode::hexa, Score());
    tray_->SetBlockProbabilityIndex(Score());
    Context::Current().prefs().SetInt(kLastScorePref, Score());
    if (points >= 100) ShowScoreTip(points);
    co_await score_.CountUp(old, points, [] { return Score(); });
    // Reads the score again after the wait, so a change made during the count-up is included.
    if (Score() > BestScore()) {
        BestScore(Score());
        GameController::IsHighScore(1);
        Context::Current().prefs().SetInt(kBestScorePref, BestScore());
        SetTextAt(kBestText, std::to_string(BestScore()));
    }
}

// The tip rises from the anchor cell: the hex board draws its cells where the layout puts them.
void GameHexPlay::ShowScoreTip(int points) {
    Node* tip = Find(kTip);
    if (!tip) return;
    auto start = [this] {
        return layout_.geometry.Centre(static_cast<int>(SelectPosisitionV3.x),
                                       static_cast<int>(SelectPosisitionV3.y));
    };
    Context::Current().scheduler.Start(score_.Tip(tip->Handle(), points, start), nodePtr());
}

void GameHexPlay::SaveBoardData() {
    if (!HexaIsCurrent()) return;
    GameDataManager& doc = GameDataManager::Instance();
    // Both scores go into the headers before the save point and the store, so what is written
    // carries the scores of this move.
    doc.SetHeader("totalScore", "score", std::to_string(BestScore()));
    doc.SetHeader("currentScore", "score", std::to_string(Score()));
    doc.SavePoint();
    // Stored at once, so a killed game resumes from its last move.
    doc.StoreDocument(GameMode::hexa, BestScore());
    HideUndo();
}

void GameHexPlay::CheckForRestObjectPlacing() {
    // The best follows the score only after its count-up; a losing record move hands over its score.
    if (tray_->HasNoPlaceLeft(*board_))
        GameController::Revive(Score(), std::max(Score(), BestScore()), OverReasonType::NoPlace);
}

// Reached through the tray's resetGame hook, after the document and board have been reset. The
// best score is left as it is.
void GameHexPlay::ResetForNewGame() {
    Score(0);
    SetScoreText(0);
    TotalMoves = 0;
    board_->ClearItemEntries();
    board_->bombPlacingDetails.clear();
}

void GameHexPlay::PauseUI() {
    DropKeyHold();
    if (UIManager* ui = UIManager::Find()) ui->PushPopup(UIScreens::PauseNewPopup);
}

void GameHexPlay::ItemUI() {
    GameState& state = GameState::Get();
    // Once the allowed number of uses is reached, the button neither clicks nor opens the popup.
    if (state.EnabmeItemTimes >= state.EnabmeItemMaxTimes) return;
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick2);
    if (UIManager* ui = UIManager::Find()) ui->PushPopup(UIScreens::ItemPopup);
    SetItemUI();
}

void GameHexPlay::SetItemUI() {
    GameState& state = GameState::Get();
    if (Node* bg = Find(kHammerBg))
        if (auto* image = bg->GetComponent<Image>())
            image->color =
                state.EnabmeItemTimes < state.EnabmeItemMaxTimes ? HammerbgEnableColor : HammerbgDisabkeColor;
}

void GameHexPlay::OnUndoButtonPressed() {
    board_->ProcessUndo();
    // Undo brings back an earlier state, which can contain the entries filtered out when the
    // screen opened.
    DropForeignEntries();
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick3);
}

// Deals no shapes itself: the new tray comes through the spawnReviveShapes hook set in Awake.
void GameHexPlay::Revive() {
    DropKeyHold();
    board_->ProcessUndo();
    DropForeignEntries();
}

void GameHexPlay::HideUndo() {
    ShowNode(kUndoButton, false);
}

}  // namespace tf
