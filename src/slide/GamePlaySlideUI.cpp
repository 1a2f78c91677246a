/*
 * Runs the slide game by keeping the board's rules, the brick views, the score and the screen's
 * texts in step. A finished move reaches OnBrickStopped, which starts the timed cycle
 * UpdateBrickY: bricks settle, full rows are looked for, and new bricks may come in from below. If
 * rows are full, ClearRows takes over, removes and scores them, and starts the next cycle itself.
 * The falling happens in Update, while the cycle only switches it on and off. Views are found by
 * brick id under one holder node, which also owns the timed steps, so a new game begins by
 * replacing that holder.
 */
#include "slide/GamePlaySlideUI.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/GameController.h"
#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "present/AudioManager.h"
#include "present/LocalizationManager.h"
#include "profile/DataConfigManager.h"
#include "profile/PlayerInfo.h"
#include "services/SocialManager.h"
#include "slide/Brick.h"
#include "slide/EndGamePanel.h"
#include "slide/SlideArt.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

// Kept in the context and not in a static variable, so each context has its own current slide
// screen.
struct SlideScreenSlot {
    GamePlaySlideUI* instance = nullptr;
};
SlideScreenSlot& Slot() {
    return Context::Current().Get<SlideScreenSlot>();
}

constexpr float kCell = SlideBoard::BRICK_SIZE;

void Play(AudioType sound, float volume) {
    AudioManager::Instance().PlayAudio(sound, false, volume);
}

}  // namespace

GamePlaySlideUI* GamePlaySlideUI::Instance() {
    return Context::HasCurrent() ? Slot().instance : nullptr;
}

void GamePlaySlideUI::Awake() {
    Slot().instance = this;
}

Random& GamePlaySlideUI::Rng() {
    return Context::Current().random;
}

// Clears the slot only if it still points here; a screen that woke later may have taken it over,
// and that one must stay registered.
void GamePlaySlideUI::OnDestroy() {
    if (Context::HasCurrent() && Slot().instance == this) Slot().instance = nullptr;
}

void GamePlaySlideUI::OnEnable() {
    BaseUI::OnEnable();
    // Whatever mode the controller thinks is current, losing the focus pauses a slide game.
    Context::Current().onFocus.Subscribe(
        [this](bool has) {
            if (!has) PauseIfPlaying();
        },
        this);
}

void GamePlaySlideUI::OnDisable() {
    BaseUI::OnDisable();
    // The handler captures this and OnEnable subscribes anew, so a handler left behind would be
    // doubled at the next enable.
    if (Context::HasCurrent()) Context::Current().onFocus.UnsubscribeOwner(this);
}

// Runs its body once. UpdateUI, DealBoard and LoadBoard all call it, so whichever comes first
// finds the buttons bound and the panel attached.
void GamePlaySlideUI::EnsureCreated() {
    if (created_) return;
    created_ = true;
    Bind("OnPauseClick", [this] { OnPauseClick(); });
    Bind("OnLeaderboardClick", [this] { OnLeaderboardClick(); });
    if (EndGamePanel* panel = Panel()) panel->Attach(*this);
    if (!Child(kArea)) spdlog::error("GamePlaySlideUI: the layout has no brick area at {}", kArea);
}

void GamePlaySlideUI::UpdateUI() {
    EnsureCreated();
    InitSlideGame();
}

void GamePlaySlideUI::InitSlideGame() {
    // A game ends here or starts anew: the revive prices and the video revive start again.
    GameController::ResetGameCounters();
    DealBoard();
}

// Keeps the score across a new board. DealBoard resets score_ and draws the reset values, so Keep
// has to come before it and Restore after it, followed by a second drawing of the texts and the
// bar. The game counters are left alone here, unlike in InitSlideGame, so revive prices carry on
// from where they were.
void GamePlaySlideUI::ReviveSlideGame() {
    SlideScore::Kept kept = score_.Keep();
    DealBoard();
    score_.Restore(kept);
    ShowLevel();
    ShowScore();
    UpdateProgressBar();
}

// Shared by a new game and a revive. The holder is replaced first because the spawned bricks and
// the cycle both attach to it.
void GamePlaySlideUI::DealBoard() {
    EnsureCreated();
    NewHolder();
    Show(kGoal, true);
    if (EndGamePanel* panel = Panel()) panel->Show(false);
    score_.NewGame();
    ShowLevel();
    ShowScore();
    // A profile value of 1 means the tutorial is done. Otherwise a fixed board is laid out and no
    // cycle starts, so nothing rises until the player's first move reaches OnBrickStopped.
    const bool guided = PlayerInfo::Instance().HasSlideGuid() == 1;
    if (guided) {
        CreateBrick();
        StartCycle(true);
    } else {
        CreateGuidBrick();
    }
    gameState = GAMESTATE::PLAYING;
    HideFloatingTexts();
    UpdateProgressBar();
    EnableShadowBrick(false);
    score_.highScore = PlayerInfo::Instance().SlideHighScore();
    ShowHighScore();
    Show(kHand, false);
    Show(kTutorial, !guided);
    CurrentInputBrick = 0;
    // Restarts the idle wait for players past the tutorial. In the tutorial it runs on from its
    // earlier value, so the hand hint can come sooner.
    if (guided) inputDateTime = Now();
    if (Node* lb = Child(kLeaderboard)) lb->SetActive(DataConfigManager::Instance().ShowLeadboard());
}

// The bricks of a board and every timed step of its rules live on one holder node: destroying it
// stops the old cycles before the new board exists, so none of them reaches into it.
void GamePlaySlideUI::NewHolder() {
    Node* area = Child(kArea);
    if (Node* old = holder_.Get()) {
        // With the old node renamed, a lookup of "Bricks" by name cannot land on it.
        old->SetName("Bricks-old");
        old->Destroy();
    }
    board_.Clear();
    // Allows one revive offer per board; CheckAndClear sets the flag when it makes the offer.
    reviveOffered_ = false;
    keyBrick_ = 0;
    if (!area) return;
    Node* holder = area->CreateChild("Bricks");
    // Above the shadow column, below the floating texts and the hand.
    if (Node* shadow = area->Find("Shadow")) holder->SetSiblingIndex(shadow->SiblingIndex() + 1);
    holder->StretchToParent();
    holder_ = holder->Handle();
}

// Shows a ready-made board as it is: the score stays untouched and no cycle is started.
void GamePlaySlideUI::LoadBoard(const SlideBoard& board) {
    EnsureCreated();
    NewHolder();
    board_ = board;
    for (const BrickData& d : board_.Bricks()) SpawnABrick(d);
}

// Only the bricks just made get views, as the others on the board already have theirs. The current
// level is passed on to the board's choice of bricks.
void GamePlaySlideUI::CreateBrick() {
    std::vector<int> made = board_.CreateBrick(Rng(), score_.currDiff);
    for (int id : made)
        if (const BrickData* d = board_.Find(id)) SpawnABrick(*d);
}

// Spawns a view for each brick on the board, so it needs the empty holder that DealBoard has just
// made; views already there would be doubled.
void GamePlaySlideUI::CreateGuidBrick() {
    board_.CreateGuidBrick();
    for (const BrickData& d : board_.Bricks()) SpawnABrick(d);
}

Brick* GamePlaySlideUI::SpawnABrick(const BrickData& data) {
    Node* holder = Holder();
    if (!holder) return nullptr;
    const auto& pictures = slideart::Pictures(data.Width());
    // The picture is drawn from the same generator as the bricks, so an extra draw here would
    // change the bricks dealt afterwards from the same seed. The index relies on Range leaving out
    // its upper bound and on the list not being empty.
    const std::string& sprite =
        pictures[static_cast<size_t>(Rng().Range(0, static_cast<int>(pictures.size())))];
    auto* brick = holder->CreateChild(Brick::NameFor(data.x, data.y))->AddComponent<Brick>();
    brick->SpawnBrick(*this, data, sprite);
    return brick;
}

// Finds a view by scanning the holder's children. Id 0 stands for no brick and gives null. A view
// that is fading out is passed over, so a removed brick can't be picked or moved during its last
// half second.
Brick* GamePlaySlideUI::BrickView(int id) const {
    Node* holder = Holder();
    if (!holder || id == 0) return nullptr;
    for (const auto& child : holder->Children()) {
        if (child->IsDestroyed()) continue;
        if (auto* b = child->GetComponent<Brick>(); b && b->id == id && !b->startDestroy) return b;
    }
    return nullptr;
}

Brick* GamePlaySlideUI::BrickAt(int column, int row) const {
    const BrickData* d = board_.At(column, row);
    return d ? BrickView(d->id) : nullptr;
}

EndGamePanel* GamePlaySlideUI::Panel() const {
    Node* n = Child(kEndPanel);
    return n ? n->GetComponent<EndGamePanel>() : nullptr;
}

bool GamePlaySlideUI::EndPanelShown() const {
    Node* n = Child(kEndPanel);
    return n && n->ActiveSelf();
}

void GamePlaySlideUI::StartCycle(bool needCreateBrick) {
    if (Node* holder = Holder()) Context::Current().scheduler.Start(UpdateBrickY(needCreateBrick), holder);
}

void GamePlaySlideUI::SetFalling(bool falling) {
    board_.SetFalling(falling);
}

// The records jump up at once, and the views then glide to them over kMoveTime.
void GamePlaySlideUI::RaiseBricks() {
    board_.Raise();
    for (const BrickData& d : board_.Bricks())
        if (Brick* b = BrickView(d.id)) b->UpdateAnchoredPos(false, kMoveTime);
}

// One round of the rules after a move or a clear. With bricks added, falling starts at 0.1 s, rows
// are checked at 0.2, the stack rises at 0.3, new bricks come at 0.4 and the last check is at 0.6.
// Without them the last check is at 0.5. The waits give Update time to run the fall steps, so the
// checks see bricks that have had time to settle.
Routine GamePlaySlideUI::UpdateBrickY(bool needCreateBrick) {
    co_await Wait(0.1);
    SetFalling(true);
    co_await Wait(0.1);
    if (CheckAndClear()) {
        // The rows are gone already; this second look only tests the top.
        CheckAndClear();
        // ClearRows starts the next cycle when it is done, so this one must end here or two would
        // run side by side.
        co_return;
    }
    co_await Wait(0.1);
    // Falling stays off while the stack rises: until CreateBrick fills the space 0.1 s later,
    // Gravity could drop the raised bricks back into it.
    SetFalling(false);
    // After a clear needCreateBrick is false, so bricks are added only when the board reports
    // nothing above 3. A player's move passes true and adds them whatever the height.
    if (needCreateBrick || !board_.AnyAbove(3)) {
        RaiseBricks();
        co_await Wait(0.1);
        CreateBrick();
        SetFalling(true);
        co_await Wait(0.2);
    } else {
        SetFalling(true);
        co_await Wait(0.2);
    }
    CheckAndClear();
}

// Returns true only when a clear was started. Full rows are dealt with before the top is tested,
// so a board that is both full and too high gets its clear first.
bool GamePlaySlideUI::CheckAndClear() {
    std::vector<int> rows = board_.GetClearRows();
    if (!rows.empty()) {
        if (Node* holder = Holder()) Context::Current().scheduler.Start(ClearRows(std::move(rows)), holder);
        return true;
    }
    // The flag is set before the popup opens, so later checks on the same board don't push it
    // again.
    if (board_.ToppedOut() && !reviveOffered_) {
        reviveOffered_ = true;
        if (UIManager* ui = UIManager::Find()) ui->PushPopup(UIScreens::ReviveSlidePopup);
    }
    return false;
}

// Takes the rows by value because the routine outlives the caller's vector. The list must not be
// empty, since rows.front() is read; CheckAndClear sees to that. Falling stays off through both
// 0.3 s waits and comes back 0.1 s into the next cycle, so the gaps stay open while the points are
// shown.
Routine GamePlaySlideUI::ClearRows(std::vector<int> rows) {
    SetFalling(false);
    Play(AudioType::clear_row, 0.5f);
    if (rows.size() >= 2) Play(AudioType::combo_5_good, 0.5f);
    SlideBoard::Removal removal = board_.RemoveRows(rows);
    // Emptied bricks lose their view; trimmed ones keep their record with fewer cells and need a
    // new outline.
    for (int id : removal.emptied) RemoveBrick(id);
    for (int id : removal.trimmed)
        if (Brick* b = BrickView(id))
            if (const BrickData* d = board_.Find(id)) b->UpdateCorner(*d);
    co_await Wait(0.3);
    // Scoring comes first because the tips read combo and clearRow from score_. Their heights are
    // spread so that they don't overlap: with clearRow 2 and 60 per cell, points start at 220, the
    // combo at 470 and the level at 620.
    SlideScore::Step step = score_.ScoreClear(static_cast<int>(rows.size()), rows.front());
    if (score_.combo > 1)
        ShowFloatingText(kComboTip,
                         LocalizationManager::Instance().GetFormatTextByKey(
                             "ingame.comb.tip", static_cast<long long>(score_.combo)),
                         kCell * static_cast<float>(score_.clearRow) + 350, 0.8f);
    ShowScoreStep(step);
    ShowFloatingText(kPointsTip, std::to_string(step.points),
                     kCell * static_cast<float>(score_.clearRow) + 100, 0.8f);
    co_await Wait(0.3);
    // Passing false lets a clear bring relief: no new bricks unless the stack has become low.
    StartCycle(false);
}

void GamePlaySlideUI::AddScoreClassic(int newScore) {
    ShowScoreStep(score_.AddScoreClassic(newScore));
}

void GamePlaySlideUI::ShowScoreStep(const SlideScore::Step& step) {
    ShowScore();
    if (step.levelsGained > 0) {
        ShowLevel();
        ShowFloatingText(kLevelTip,
                         LocalizationManager::Instance().GetFormatTextByKey(
                             "ingame.level.tip", static_cast<long long>(score_.currDiff)),
                         kCell * static_cast<float>(score_.clearRow) + 500, 1.2f);
    }
    UpdateProgressBar();
    // A record is stored the moment it is beaten, so leaving the game before its end does not lose
    // it.
    if (step.newBest) {
        PlayerInfo::Instance().SlideHighScore(score_.highScore);
        ShowHighScore();
    }
}

// Lets the view fade for half a second before its node goes. The key pick is dropped first, as
// BrickView no longer finds a brick once startDestroy is set. The delayed call keeps a handle and
// not a pointer, because a new game may destroy the node earlier.
void GamePlaySlideUI::RemoveBrick(int id) {
    Brick* b = BrickView(id);
    if (!b) return;
    if (keyBrick_ == id) keyBrick_ = 0;
    b->StartDestroy();
    NodeHandle h = b->node().Handle();
    Context::Current().scheduler.Delay(
        0.5,
        [h] {
            if (Node* n = h.Get()) n->Destroy();
        },
        Holder());
}

// The first finished move ends the tutorial for good by writing 1 to the profile. The hand's tween
// is killed before the hand is hidden, or it would go on moving an inactive node. The cycle then
// starts with true, so a player's move always asks for new bricks.
void GamePlaySlideUI::OnBrickStopped() {
    auto& profile = PlayerInfo::Instance();
    if (profile.HasSlideGuid() != 1) {
        profile.HasSlideGuid(1);
        Show(kTutorial, false);
        if (Node* hand = Child(kHand)) {
            Context::Current().tweens.KillTarget(hand);
            hand->SetActive(false);
        }
    }
    score_.OnPlayerMove();
    StartCycle(true);
}

// A brick no longer on the board gives 0, so the caller can't tell that apart from a real limit of
// column 0.
int GamePlaySlideUI::FindMoveMinX(int brick) const {
    const BrickData* d = board_.Find(brick);
    return d ? board_.FindMoveMinX(*d) : 0;
}

int GamePlaySlideUI::FindMoveMaxX(int brick) const {
    const BrickData* d = board_.Find(brick);
    return d ? board_.FindMoveMaxX(*d) : 0;
}

void GamePlaySlideUI::EnableShadowBrick(bool enable) {
    Show(kShadow, enable);
}

void GamePlaySlideUI::UpdateShadowBrickSize(Vec2 size) {
    if (Node* s = Child(kShadow)) s->sizeDelta = size;
}

void GamePlaySlideUI::UpdateShadowBrickPos(float x) {
    if (Node* s = Child(kShadow)) s->anchoredPosition = {x, kShadowBottom};
}

// Unscaled time keeps the idle wait independent of the game's time scale.
double GamePlaySlideUI::Now() const {
    return Context::Current().clock.unscaledTime;
}

// Gravity goes first, so the hint and the key picks judge the board as it stands after this
// frame's fall. Only HandleKeys looks at gameState; the other two run in any state.
void GamePlaySlideUI::Update(float) {
    Gravity();
    IdleHint();
    HandleKeys();
}

// FallStep changes the records and returns the ids whose views have to follow.
void GamePlaySlideUI::Gravity() {
    for (int id : board_.FallStep())
        if (Brick* b = BrickView(id)) b->UpdateAnchoredPos(false, kMoveTime);
}

// After kIdleSeconds without input, nudges a random brick that can move. The timer is reset before
// the search, so a board with no free brick is looked at again after another full wait and not on
// the next frame. The brick now held is left out.
void GamePlaySlideUI::IdleHint() {
    if (Now() - inputDateTime <= kIdleSeconds) return;
    inputDateTime = Now();
    std::vector<int> movable;
    for (const BrickData& d : board_.Bricks())
        if (d.id != CurrentInputBrick && (board_.CanMoveLeftBrick(d) || board_.CanMoveRightBrick(d)))
            movable.push_back(d.id);
    if (movable.empty()) return;
    int id = movable[static_cast<size_t>(Rng().Range(0, static_cast<int>(movable.size())))];
    Brick* brick = BrickView(id);
    const BrickData* d = board_.Find(id);
    if (!brick || !d) return;
    // A brick free on both sides is shown moving left.
    bool left = board_.CanMoveLeftBrick(*d);
    EnableBrickAnim(*brick, left);
    if (PlayerInfo::Instance().HasSlideGuid() != 1) PlayGuidAnimation(*brick, left);
}

// Two yoyo loops take the brick sideways and back. At the end it is placed by its record again,
// unless the pointer has taken hold of it meanwhile. The handle is tested before the brick
// reference is used, since the brick lives on that node and may be gone by then.
void GamePlaySlideUI::EnableBrickAnim(Brick& brick, bool left) {
    auto& tweens = Context::Current().tweens;
    Node* n = brick.nodePtr();
    tweens.KillTarget(n);
    NodeHandle h = n->Handle();
    float home = brick.DisplayedX();
    tweens
        .Values(
            n, 1,
            [n] {
                return Tween::Values{n->anchoredPosition.x, 0, 0, 0};
            },
            [n](const Tween::Values& v) { n->anchoredPosition.x = v[0]; },
            {home + (left ? -kWiggle : kWiggle), 0, 0, 0}, kWiggleSeconds)
        ->SetLoops(2, LoopType::Yoyo)
        .OnComplete([h, &brick] {
            if (h.Alive() && !brick.startOnPointer) brick.UpdateAnchoredPos(false, kMoveTime);
        });
}

void GamePlaySlideUI::PlayGuidAnimation(Brick& brick, bool left) {
    Node* hand = Child(kHand);
    if (!hand) return;
    auto& tweens = Context::Current().tweens;
    tweens.KillTarget(hand);
    // The hand starts over the middle of the brick: one 2 cells wide shown at x 120 gives 120 + 60
    // * 2 / 2 = 180.
    Vec2 start{brick.DisplayedX() + kCell * static_cast<float>(brick.width) / 2,
               brick.DisplayedY() + kCell / 2 + kHandLift};
    hand->anchoredPosition = start;
    hand->SetActive(true);
    // Moved behind its siblings in the list so that it is drawn on top of them.
    hand->SetAsLastSibling();
    NodeHandle h = hand->Handle();
    tweens.AnchoredMove(hand, start + Vec2{left ? -kHandMove : kHandMove, 0}, kWiggleSeconds)
        ->SetLoops(2, LoopType::Yoyo)
        .OnComplete([h, start] {
            if (Node* n = h.Get()) {
                n->anchoredPosition = start;
                n->SetActive(false);
            }
        });
}

// The tweens are stopped as well as the nodes hidden; otherwise they would run on into the new
// game.
void GamePlaySlideUI::HideFloatingTexts() {
    for (const char* path : {kPointsTip, kComboTip, kLevelTip})
        if (Node* n = Child(path)) {
            Context::Current().tweens.KillTarget(n);
            n->SetActive(false);
        }
}

void GamePlaySlideUI::ShowFloatingText(const char* path, const std::string& text, float height,
                                       float seconds) {
    Node* n = Child(path);
    if (!n) return;
    if (auto* t = n->GetComponent<Text>()) t->text = text;
    auto& tweens = Context::Current().tweens;
    // An earlier tween on the same tip has to go first, or its OnComplete would hide the new text
    // too soon.
    tweens.KillTarget(n);
    n->anchoredPosition = {kTipX, height};
    n->SetActive(true);
    NodeHandle h = n->Handle();
    tweens.AnchoredMove(n, {kTipX, height + kTipRise}, seconds)->OnComplete([h] {
        if (Node* node = h.Get()) node->SetActive(false);
    });
}

Text* GamePlaySlideUI::TextAt(const char* path) const {
    Node* n = Child(path);
    return n ? n->GetComponent<Text>() : nullptr;
}

// Does nothing when the path is not in the layout, so optional pieces can be left out.
void GamePlaySlideUI::Show(const char* path, bool shown) const {
    if (Node* n = Child(path)) n->SetActive(shown);
}

void GamePlaySlideUI::ShowScore() {
    if (Text* t = TextAt(kScoreText)) t->text = std::to_string(score_.totalScore);
}

void GamePlaySlideUI::ShowLevel() {
    if (Text* t = TextAt(kLevelText)) t->text = std::to_string(score_.currDiff);
}

void GamePlaySlideUI::ShowHighScore() {
    if (Text* t = TextAt(kBestText)) t->text = std::to_string(score_.highScore);
}

// The score works out its bar before the size is read, so callers need only change the score
// first. A width of 0 hides the fill; a scaled width of 5 at height 20 is drawn 20 wide.
void GamePlaySlideUI::UpdateProgressBar() {
    score_.UpdateProgressBar();
    Node* fill = Child(kBarFill);
    if (!fill) return;
    Vec2 size = score_.BarSize();
    float width = size.x * kBarScale;
    // A pill narrower than its height would lose its round ends: it starts as a dot.
    fill->SetActive(width > 0);
    fill->sizeDelta = {std::max(width, size.y), size.y};
}

// A brick held by the keys is let go without a move, so it doesn't stay lifted behind the popup.
void GamePlaySlideUI::OnPauseClick() {
    gameState = GAMESTATE::PAUSED;
    DropKeyPick();
    if (UIManager* ui = UIManager::Find()) ui->PushPopup(UIScreens::SlideHelpUI);
}

void GamePlaySlideUI::OnResumeClick() {
    gameState = GAMESTATE::PLAYING;
}

// Ends the game on screen. The state changes first, which stops HandleKeys, then a brick held by
// keys or pointer is put back without counting as a move. With nothing held, CurrentInputBrick is
// 0 and BrickView gives null. The time is passed as 0, so the panel reads "0:00".
void GamePlaySlideUI::ShowEndGame(bool isClassic, bool complete) {
    gameState = GAMESTATE::ENDGAME;
    DropKeyPick();
    if (Brick* held = BrickView(CurrentInputBrick)) held->CancelDrag();
    Play(AudioType::end_game, 0.5f);
    if (EndGamePanel* panel = Panel()) {
        panel->Show(true);
        panel->UpdateInfo(score_.currDiff, score_.totalScore, score_.clearedLine, 0, isClassic, complete);
    }
    GameController::ResetGameCounters();
}

void GamePlaySlideUI::OnLeaderboardClick() {
    SocialManager::Instance().ShowLeaderboardsUI();
}

void GamePlaySlideUI::OnHomeClick() {
    if (UIManager* ui = UIManager::Find()) ui->PushScreen(UIScreens::MainScreenUI);
}

// The end panel is tested before the state, so Back leads home from it. While paused it only sets
// the state back to playing. It returns true in all cases, even when no branch applies.
bool GamePlaySlideUI::OnBackKey() {
    if (EndPanelShown()) {
        OnHomeClick();
    } else if (gameState == GAMESTATE::PLAYING) {
        OnPauseClick();
    } else if (gameState == GAMESTATE::PAUSED) {
        gameState = GAMESTATE::PLAYING;
    }
    return true;
}

bool GamePlaySlideUI::IsCurrent() const {
    UIManager* ui = UIManager::Find();
    return ui && ui->CurrentScreen() == this && node().ActiveInHierarchy();
}

// Testing for PLAYING keeps a second loss of focus from pushing another popup over a game already
// paused.
void GamePlaySlideUI::PauseIfPlaying() {
    if (IsCurrent() && gameState == GAMESTATE::PLAYING && !EndPanelShown()) OnPauseClick();
}

// The first block runs even while the screen is covered or paused: a key pick whose brick is gone,
// or whose drag was ended elsewhere, must not stay in keyBrick_.
void GamePlaySlideUI::HandleKeys() {
    if (keyBrick_ != 0) {
        Brick* b = BrickView(keyBrick_);
        if (!b || !b->startOnPointer) keyBrick_ = 0;
    }
    if (!IsCurrent() || gameState != GAMESTATE::PLAYING || EndPanelShown()) return;
    auto& input = Context::Current().input;
    if (input.GetKeyDown(Key::Up)) PickWithKeys(1);
    if (input.GetKeyDown(Key::Down)) PickWithKeys(-1);
    if (input.GetKeyDown(Key::Left)) MoveWithKeys(-1);
    if (input.GetKeyDown(Key::Right)) MoveWithKeys(1);
    if (input.GetKeyDown(Key::Enter)) DropWithKeys();
}

// Moves the key pick to the next movable brick, wrapping at both ends. With 4 bricks and the pick
// at 0, Down gives ((0 - 1) % 4 + 4) % 4 = 3; adding n is needed because % keeps the minus sign.
// With no pick yet, Up takes the first brick and Down the last.
void GamePlaySlideUI::PickWithKeys(int direction) {
    if (CurrentInputBrick != 0 && CurrentInputBrick != keyBrick_) return;  // the pointer holds one
    // These pointers lead into the board's own list and hold only while it is unchanged, so the id
    // is copied out before the old pick is dropped.
    std::vector<const BrickData*> movable;
    for (const BrickData& d : board_.Bricks())
        if (board_.CanMoveLeftBrick(d) || board_.CanMoveRightBrick(d)) movable.push_back(&d);
    if (movable.empty()) return;
    // Bottom row first, left to right: Up climbs, Down goes back.
    std::sort(movable.begin(), movable.end(), [](const BrickData* a, const BrickData* b) {
        return a->y != b->y ? a->y < b->y : a->x < b->x;
    });
    int n = static_cast<int>(movable.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (movable[static_cast<size_t>(i)]->id == keyBrick_) at = i;
    int next = at < 0 ? (direction > 0 ? 0 : n - 1) : ((at + direction) % n + n) % n;
    int id = movable[static_cast<size_t>(next)]->id;
    // The old brick has to be let go first, since Press refuses while another one is held.
    // keyBrick_ is set only if Press accepts.
    DropKeyPick();
    Brick* b = BrickView(id);
    if (!b) return;
    if (b->Press({b->DisplayedX() + kCell / 2, b->DisplayedY() + kCell / 2})) {
        keyBrick_ = id;
        b->SetHighlighted(true);
    }
}

// With nothing picked, the first movable brick is taken and moved at once. The offset is brick
// minus pointer: a brick at 120 pressed at 150 has offset -30, so a step right drags to 120 + 30 +
// 60 = 210 and puts the brick at 180, one cell on.
void GamePlaySlideUI::MoveWithKeys(int direction) {
    if (keyBrick_ == 0) PickWithKeys(1);
    Brick* b = BrickView(keyBrick_);
    if (!b) return;
    // One cell along the row, as a finger holding the brick where it was pressed would move it.
    b->DragTo({b->DisplayedX() - b->offset.x + kCell * static_cast<float>(direction),
               b->DisplayedY() - b->offset.y});
}

// Commits the move. The pick and its highlight are cleared before Release, so whatever the release
// sets off finds no key pick.
void GamePlaySlideUI::DropWithKeys() {
    Brick* b = BrickView(keyBrick_);
    if (!b) return;
    keyBrick_ = 0;
    b->SetHighlighted(false);
    b->Release();
}

// Gives the pick up without a move, where DropWithKeys would complete it.
void GamePlaySlideUI::DropKeyPick() {
    if (keyBrick_ == 0) return;
    if (Brick* b = BrickView(keyBrick_)) {
        b->SetHighlighted(false);
        b->CancelDrag();
    }
    keyBrick_ = 0;
}

}  // namespace tf
