/*
 * Runs the star-pop game from the level intro to the next level or the revive offer. GameStart
 * stops earlier routines and starts LevelStart, which restores the stored board or deals a new
 * one. A tap collects a same-coloured group, DeleteDelay scores and removes it, and AfterPop
 * compacts, saves and tests for the end. Once no neighbours match, RewardShow adds the bonus and
 * leads on to NextLevel or GameRevive. The flags read by TouchAccepted decide whether a tap is
 * taken, and score, level and board text live in DataManager.
 */
#include "pop/GameManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/GameController.h"
#include "engine/Context.h"
#include "pop/DataManager.h"
#include "present/AudioManager.h"
#include "present/LocalizationManager.h"
#include "profile/PlayerInfo.h"
#include "progress/AchievementsManager.h"
#include "shell/HelpUI.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

// Holds the game that Instance() returns for a context; the newest GameManager overwrites the
// entry.
struct PopSlot {
    GameManager* game = nullptr;
};

bool Inside(int x, int y) {
    return x >= 0 && x < GameManager::rowNum && y >= 0 && y < GameManager::colNum;
}

}  // namespace

GameManager::GameManager(Context& ctx, Node* owner) : ctx_(ctx), rng_(ctx.random) {
    if (!owner) {
        ownNode_ = Node::Create("PopRules");
        owner = ownNode_.get();
    }
    owner_ = owner->Handle();
    // Level routines hang on this child node rather than on the owner, so StopLevelRoutines can
    // end them without stopping other work the owner carries.
    levelNode_ = Node::Create("PopLevel");
    owner->AddChild(levelNode_);
    ctx_.Get<PopSlot>().game = this;
    // The screen is made with the stored run: its score, level and target.
    Data();
    // view_ still points at nullView_ here, so a view set later does not get the level from this
    // call.
    SetLevelInfo(Data().Level());
}

GameManager::~GameManager() {
    StopLevelRoutines();
    // The slot is emptied only if it still names this game; a newer one that has taken it over
    // stays registered.
    if (auto* slot = ctx_.Find<PopSlot>(); slot && slot->game == this) slot->game = nullptr;
}

GameManager* GameManager::Instance() {
    if (!Context::HasCurrent()) return nullptr;
    auto* slot = Context::Current().Find<PopSlot>();
    return slot ? slot->game : nullptr;
}

DataManager& GameManager::Data() const {
    return ctx_.Get<DataManager>();
}

void GameManager::Start(Routine routine) {
    ctx_.scheduler.Start(std::move(routine), levelNode_.get());
}

void GameManager::StopLevelRoutines() {
    ctx_.scheduler.StopAll(levelNode_.get());
}

// Can open the touch lock but not close it: with canInTouch_ true the call does nothing, even for
// false. EnableColorStarPlane therefore writes the field directly.
void GameManager::CanInTouch(bool value) {
    if (!canInTouch_) canInTouch_ = value;
}

void GameManager::SetLevelInfo(int level) {
    auto& data = Data();
    // SetCurLevel ignores a negative level, so the view is given the values read back from data,
    // not the argument.
    data.SetCurLevel(level);
    view_->LevelInfo(data.curLevel(), data.curNeedScore());
}

Star* GameManager::At(int x, int y) const {
    return Inside(x, y) ? starsMatrix[x][y].get() : nullptr;
}

// Gives null off the board as well as for an empty cell, which lets the neighbour searches step
// over the edge without their own range test.
GameManager::StarPtr GameManager::StarAt(int x, int y) const {
    return Inside(x, y) ? starsMatrix[x][y] : nullptr;
}

int GameManager::StarCount() const {
    int n = 0;
    for (auto& column : starsMatrix)
        for (auto& s : column) n += s ? 1 : 0;
    return n;
}

// The deal and restore routines pass false because GameStart has already told the view.
// leaveStarList is not touched here.
void GameManager::ClearBoard(bool notify) {
    for (auto& column : starsMatrix) column.fill(nullptr);
    popping_.clear();
    selectedList.clear();
    selectStarObj.reset();
    if (notify) view_->BoardCleared();
}

// Neither the cell's range nor its content is checked: x and y must be on the board, and a star
// already there would be replaced in the matrix.
GameManager::StarPtr GameManager::CreateStar(int color, int x, int y, Vec2 from, float speed) {
    auto star = std::make_shared<Star>(nextStarId_++, color, x, y);
    star->position = from;
    star->desPosition = GetPosition(x, y);
    starsMatrix[x][y] = star;
    view_->StarCreated(*star, star->updatePosition(speed));
    return star;
}

// The argument must not be a reference to the matrix cell itself: the reset would null it before
// StarRemoved reads it. Callers pass their own pointer, which also keeps the star alive for that
// last call.
void GameManager::RemoveStar(const StarPtr& star, bool effect) {
    if (!star) return;
    // A star that already left its cell (a stale selection) must not take the new one with it.
    if (StarAt(star->index_i, star->index_j) != star) return;
    if (effect) view_->PlayEffect(*star);
    starsMatrix[star->index_i][star->index_j].reset();
    view_->StarRemoved(*star);
}

// An empty source leaves the target as it was, and an occupied target is overwritten, so the
// caller has to order its moves so that targets are already vacated.
void GameManager::MoveStar(int fromX, int fromY, int toX, int toY) {
    StarPtr star = starsMatrix[fromX][fromY];
    if (!star) return;
    starsMatrix[fromX][fromY].reset();
    starsMatrix[toX][toY] = star;
    star->index_i = toX;
    star->index_j = toY;
    star->desPosition = GetPosition(toX, toY);
    view_->StarMoved(*star, star->updatePosition(kMoveSeconds));
}

void GameManager::Highlight(const StarPtr& star, bool on) {
    if (!star || star->highlighted == on) return;
    star->highlighted = on;
    view_->StarHighlighted(*star);
}

void GameManager::PlayClear() const {
    if (playMusic) AudioManager::Instance().PlayAudio(AudioType::clear, false, 0.5f);
}

void GameManager::GameStart() {
    // A level start owns the board: whatever the last level left running (a pop, the leftover
    // removal, a rotation, a screen that was left mid-sequence) stops here, and so do its flags.
    StopLevelRoutines();
    pasueGame = false;
    isBeingDelete = false;
    canInTouch_ = true;
    rotating_ = false;
    currentItemModel = ItemModel::None;
    view_->RewardPanel(false, "");
    deleteTips.clear();
    view_->DeleteTips("");
    view_->GroupPreview(0, 0);
    ClearBoard(true);
    gameState = emGameState::GamePlay;
    // Set before the routine starts, so taps and SaveLevelData are held off through the whole
    // intro and not just during the deal.
    dealing_ = true;
    Start(LevelStart());
}

// The intro takes 0.7 + 1.5 = 2.2 seconds before the board text is read. An empty text parses to
// an empty list and a refused one to nullopt; both lead to a fresh deal.
Routine GameManager::LevelStart() {
    view_->LevelIntro();
    co_await Wait(kIntroIn);
    if (playMusic) AudioManager::Instance().PlayAudio(AudioType::readygo);
    co_await Wait(kIntroOut);
    auto& data = Data();
    if (PlayerInfo::Instance().PopPlayedBefore() <= 2) data.LevelData(DataManager::BeforeLevelData);
    std::string text = data.LevelData();
    std::string why;
    auto records = ParseBoard(text, &why);
    if (!records) {
        spdlog::warn("pop: the saved board is refused ({}); a new board is dealt", why);
        // Clearing the refused text keeps the next start from meeting it again. The dealt board is
        // not stored here; that happens at the next SaveLevelData.
        data.LevelData("");
    }
    if (records && !records->empty())
        co_await LoadLevelData(std::move(*records));
    else
        co_await InitStarsMatrix(0.00001);
    dealing_ = false;
}

// Deals from the bottom row up, left to right, with a wait after each row. The order of the random
// draws fixes which colour lands where, so changing the loops changes the board a given seed
// produces.
Routine GameManager::InitStarsMatrix(double delaySeconds) {
    ClearBoard(false);
    for (int y = 0; y < colNum; ++y) {
        for (int x = 0; x < rowNum; ++x) {
            int color = rng_.Range(0, kColours);
            CreateStar(color, x, y, GetPosition(x, y) + Vec2{0, kDropHeight}, kDealFall);
        }
        co_await Wait(delaySeconds);
    }
}

// The records are taken by value because the routine lives on across frames and needs its own
// copy. One star appears per frame, so a full board takes about 100 frames.
Routine GameManager::LoadLevelData(std::vector<StarRecord> records) {
    ClearBoard(false);
    for (const StarRecord& r : records) {
        CreateStar(r.color, r.x, r.y, GetPosition(r.x, r.y), kMoveSeconds);
        co_await NextFrame();
    }
}

// Records off the board or with an unknown colour are skipped silently, unlike ParseBoard, which
// refuses the whole text.
void GameManager::SetBoard(const std::vector<StarRecord>& records) {
    ClearBoard(true);
    for (const StarRecord& r : records)
        if (Inside(r.x, r.y) && r.color >= 0 && r.color < kColours)
            CreateStar(r.color, r.x, r.y, GetPosition(r.x, r.y), kMoveSeconds);
}

bool GameManager::TouchAccepted() const {
    return !isBeingDelete && !pasueGame && canInTouch_ && !dealing_ && !rotating_;
}

// Leaves out pasueGame and canInTouch_, so it can be true while TouchAccepted is false, for
// instance on a paused game.
bool GameManager::BoardSettled() const {
    return gameState == emGameState::GamePlay && !dealing_ && !rotating_ && !isBeingDelete;
}

void GameManager::OnTouchStar(int x, int y) {
    if (!TouchAccepted()) return;
    // Has to come before the selection is used, since a changed mode drops selectedList.
    ReadClickMode();
    StarPtr star = StarAt(x, y);
    if (!star) return;
    selectStarObj = star;
    if (currentItemModel == ItemModel::ChangeColor) {
        EnableColorStarPlane(star);
        return;
    }
    if (clickMode == emClickMode::twoClick) {
        // First tap in two-click mode: the group is marked and its worth previewed, for example 3
        // stars as 5 * 9 = 45. A lone star stays selected without highlight, and a second tap on
        // it goes to DeleteDelay.
        if (selectedList.empty()) {
            GetSelectedList(star);
            if (selectedList.size() < 2) return;
            for (auto& s : selectedList) Highlight(s, true);
            int n = static_cast<int>(selectedList.size());
            view_->GroupPreview(n, 5 * n * n);
        } else if (star->selected) {
            Start(DeleteDelay());
        } else {
            // A tap outside the marked group moves the selection there and pops nothing.
            ResetSelectList();
            GetSelectedList(star);
            if (selectedList.size() >= 2) {
                for (auto& s : selectedList) Highlight(s, true);
                int n = static_cast<int>(selectedList.size());
                view_->GroupPreview(n, 5 * n * n);
            }
        }
        return;
    }
    GetSelectedList(star);
    if (selectedList.size() >= 2)
        for (auto& s : selectedList) Highlight(s, true);
    Start(DeleteDelay());
}

// Breadth-first search over the four neighbours of equal colour, so stars are listed, and later
// popped, outward from the tapped one. The selected flag doubles as the visited mark: if the
// tapped star still carries it, the list comes back empty, so flags must be cleared before a new
// search.
void GameManager::GetSelectedList(const StarPtr& tapped) {
    selectedList.clear();
    std::deque<StarPtr> work{tapped};
    while (!work.empty()) {
        StarPtr s = work.front();
        work.pop_front();
        // A star queued twice is done at its first turn: its later turns could only queue copies
        // behind stars already waiting, so the selection's order is the same without them.
        if (s->selected) continue;
        const int x = s->index_i, y = s->index_j;
        const int nx[4] = {x + 1, x - 1, x, x};
        const int ny[4] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k) {
            StarPtr n = StarAt(nx[k], ny[k]);
            if (n && !n->selected && n->color == s->color) work.push_back(n);
        }
        s->selected = true;
        selectedList.push_back(s);
    }
}

void GameManager::ResetSelectList() {
    for (auto& s : selectedList) {
        Highlight(s, false);
        // A flag left set would make the next GetSelectedList skip this star.
        s->selected = false;
    }
    selectedList.clear();
    view_->GroupPreview(0, 0);
}

// Groups of 5 to 7 give 0, 8 or 9 give 1, and 10 or more give 2. The result indexes both kSounds
// in DeleteDelay and kKeys in ComboText.
int GameManager::ComboPicture(int n) {
    if (n < 5) return -1;
    if (n <= 7) return 0;
    if (n <= 9) return 1;
    return 2;
}

Routine GameManager::DeleteDelay() {
    const int n = static_cast<int>(selectedList.size());
    view_->GroupPreview(0, 0);
    // A lone star scores nothing and stays, but AfterPop still runs, so such a tap can also bring
    // on the end of the level.
    if (n <= 1) {
        for (auto& s : selectedList) s->selected = false;
        selectedList.clear();
        AfterPop();
        co_return;
    }
    auto& data = Data();
    const int points = 5 * n * n;
    deleteTips = std::to_string(n) + LocalizationManager::Instance().GetTextByKey("GameUI.Stars") +
                 std::to_string(points);
    view_->DeleteTips(deleteTips);
    const int old = data.curScore();
    view_->ScoreCountUp(old, old + points);
    // The full score is stored before the first star goes, so a sequence cut short keeps its
    // points; six stars add 5 * 36 = 180.
    data.curScore(old + points);
    AchievementsManager::Instance().SetUnlockAchievements(GameMode::pop, data.curScore());
    TextTweenTotalScore(points);
    isBeingDelete = true;
    if (int picture = ComboPicture(n); picture >= 0) {
        static constexpr AudioType kSounds[3] = {AudioType::combo_5_good, AudioType::combo_7_excellent,
                                                 AudioType::combo_11_unbelivable};
        lastCombo_ = picture;
        view_->Combo(picture);
        if (playMusic) AudioManager::Instance().PlayAudio(kSounds[picture], false, 1);
    }
    // popping_ is separate from selectedList because a pause during the pop clears the selection,
    // while SaveLevelData still has to know which stars are already scored.
    popping_.assign(selectedList.begin(), selectedList.end());
    // The loop walks a local copy, since popping_ can be cleared by other calls during the waits.
    std::vector<StarPtr> group = popping_;
    for (const StarPtr& s : group) {
        RemoveStar(s, true);
        PlayClear();
        co_await Wait(kStarPop);
    }
    selectedList.clear();
    AfterPop();
}

// Does the work of a tap in one call, with no waits, effects or achievement update, and without
// asking TouchAccepted. An empty cell and a lone star both return 0, but the lone star still goes
// through AfterPop.
int GameManager::PopAt(int x, int y) {
    StarPtr star = StarAt(x, y);
    if (!star) return 0;
    selectStarObj = star;
    GetSelectedList(star);
    const int n = static_cast<int>(selectedList.size());
    const int points = n >= 2 ? 5 * n * n : 0;
    if (points > 0) {
        auto& data = Data();
        data.curScore(data.curScore() + points);
        for (const StarPtr& s : selectedList) RemoveStar(s, false);
    }
    for (auto& s : selectedList) s->selected = false;
    selectedList.clear();
    AfterPop();
    return points;
}

void GameManager::TextTweenTotalScore(int score) {
    // A removed star keeps its last indices, so the floating text can still be placed; with no
    // star it goes to cell 0,0.
    int x = selectStarObj ? selectStarObj->index_i : 0;
    int y = selectStarObj ? selectStarObj->index_j : 0;
    view_->FloatingScore(x, y, score, isTipScoreText);
    isTipScoreText = !isTipScoreText;
}

bool GameManager::IsPopping(const StarPtr& star) const {
    return std::find(popping_.begin(), popping_.end(), star) != popping_.end();
}

// The order matters. adjustMatrix returns at once while isBeingDelete is set, the save must see
// the compacted board, and the end test must compare the neighbours that compaction has produced.
void GameManager::AfterPop() {
    isBeingDelete = false;
    popping_.clear();
    CheckPass();
    adjustMatrix();
    SaveLevelData();
    GameEnd();
}

// Reaching the target exactly is enough. bIsPass then stays set so that the banner shows once per
// level; NextLevel and Restart clear it.
void GameManager::CheckPass() {
    auto& data = Data();
    if (data.curScore() < data.curNeedScore() || bIsPass) return;
    bIsPass = true;
    ++passBanners_;
    view_->PassBanner();
}

void GameManager::adjustMatrix() {
    if (isBeingDelete) return;
    // Going from the top down, the stars above y are already packed, so a gap that has stars above
    // it closes by one cell per step. With stars at 0, 3 and 4, y = 2 moves them to 0, 2 and 3,
    // and y = 1 to 0, 1 and 2.
    for (int x = 0; x < rowNum; ++x)
        for (int y = colNum - 1; y >= 0; --y) {
            if (starsMatrix[x][y]) continue;
            int g = 0;
            while (y + g < colNum && !starsMatrix[x][y + g]) ++g;
            if (y + g >= colNum) continue;
            for (int from = y + g; from < colNum; ++from) MoveStar(x, from, x, from - g);
        }
    // After the vertical pass an empty bottom cell means an empty column. With columns 1 and 2
    // empty, x = 1 finds g = 2 and column 3 moves to 1, 4 to 2 and so on. Ascending s writes into
    // columns already vacated.
    for (int x = 0; x < rowNum; ++x) {
        if (starsMatrix[x][0]) continue;
        int g = 0;
        while (x + g < rowNum && !starsMatrix[x + g][0]) ++g;
        for (int y = 0; y < colNum; ++y)
            for (int s = x + g; s < rowNum; ++s) MoveStar(s, y, s - g, y);
    }
}

// True when no two neighbours share a colour, which includes an empty board. leaveStarList is
// complete only then; a false result leaves it partly filled.
bool GameManager::IsEnded() {
    leaveStarList.clear();
    for (int x = 0; x < rowNum; ++x)
        for (int y = 0; y < colNum; ++y) {
            const StarPtr& s = starsMatrix[x][y];
            if (!s) continue;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k)
                if (Star* n = At(nx[k], ny[k]); n && n->color == s->color) return false;
            leaveStarList.push_back(s);
        }
    return true;
}

void GameManager::GameEnd() {
    // IsEnded also fills leaveStarList for RewardShow. The state test lets the ending start once,
    // as the next line leaves GamePlay.
    if (!IsEnded() || gameState != emGameState::GamePlay) return;
    gameState = emGameState::GameEnd;
    Start(RewardShow());
}

Routine GameManager::RewardShow() {
    auto& data = Data();
    const int left = static_cast<int>(leaveStarList.size());
    // The bonus is stored before the leftovers are removed on screen; two stars left add 2000 - 80
    // = 1920, ten or more add nothing.
    data.curScore(data.curScore() + DataManager::GetReward(left));
    view_->RewardPanel(true, bIsPass ? std::to_string(DataManager::GetCoinReward(data.curLevel())) : "0");
    view_->BonusLabel(DataManager::GetReward(left));
    co_await DeleteLeaveStar();
}

Routine GameManager::DeleteLeaveStar() {
    // Works on a copy because leaveStarList can be refilled or cleared during the waits.
    std::vector<StarPtr> left = leaveStarList;
    const int c = static_cast<int>(left.size());
    // Removes from the end of the list while the label runs 2000, 1980, 1920 and so on. The first
    // ten go 0.1 seconds apart; any beyond that follow without a wait, which caps the loop at
    // about one second.
    for (int k = 1; k <= c; ++k) {
        RemoveStar(left[c - k], true);
        view_->BonusLabel(DataManager::GetReward(k - 1));
        if (k <= kLeftoverWaits) {
            PlayClear();
            co_await Wait(kLeftoverPop);
        }
    }
    PlayClear();
    co_await Wait(kAfterLeftovers);
    auto& data = Data();
    if (DataManager::GetReward(c) > 0) view_->BonusFlight(data.curScore());
    // The score now includes the bonus, so a level that was short can still pass: 700 points with
    // 5 stars left become 700 + 1500 = 2200 against a target of 1000.
    CheckPass();
    if (bIsPass) {
        co_await CallNextLevel();
        co_return;
    }
    gameState = emGameState::GameOver;
    GameRevive();
    view_->RewardPanel(false, "");
}

void GameManager::GameRevive() {
    auto& data = Data();
    GameController::Revive(data.curScore(), data.HighScore(), OverReasonType::ContinueLevel);
}

Routine GameManager::CallNextLevel() {
    view_->TipCoin(DataManager::GetCoinReward(Data().curLevel()));
    co_await Wait(kCoinWait);
    view_->CoinLabelReset();
    if (auto* ui = UIManager::Find()) ui->SetTotalCoinUI();
    gameState = emGameState::GameEnd;
    NextLevel();
}

// Carries the score over to the next level, since targets are totals for the run. bIsPass must
// drop before the new level, or its end would count as passed, and the stored board must be
// emptied before GameStart so that the old one is not restored.
void GameManager::NextLevel() {
    auto& data = Data();
    view_->RewardPanel(false, "");
    if (data.HighScore() < data.curScore()) data.HighScore(data.curScore());
    SetLevelInfo(data.curLevel() + 1);
    bIsPass = false;
    data.LevelData("");
    GameStart();
    auto& profile = PlayerInfo::Instance();
    profile.SubmitScoreToLeadBoard(GameMode::pop, data.curScore());
    profile.UserExp(profile.UserExp() + PlayerInfo::GetExpByScore(GameMode::pop, data.curScore()));
}

// Puts the score back to the previous level's target, then adds the revive gain later: level 3
// restarts at 2500 and rises by 450 to 2950.
void GameManager::Revive() {
    auto& data = Data();
    data.curScore(data.curLevel() == 1 ? 0 : DataManager::GetScoreByLevel(data.curLevel() - 1));
    view_->ScoreShown(data.curScore());
    data.LevelData("");
    GameStart();
    CanInTouch(true);
    // Scheduled after GameStart because that call stops what runs on levelNode_. At 2 seconds the
    // gain arrives shortly before the 2.2 second intro ends.
    ctx_.scheduler.Delay(
        kReviveScoreDelay, [this] { ReviveScore(); }, levelNode_.get());
}

void GameManager::ReviveScore() {
    auto& data = Data();
    const int old = data.curScore();
    const int gain = DataManager::GetReviveScoreByLevel(data.curLevel());
    view_->ScoreCountUp(old, old + gain);
    data.curScore(old + gain);
}

// Returns the run to level 1 with no score and an empty board, but deals nothing; a board comes
// with the next GameStart. The stored best score is not touched.
void GameManager::Restart() {
    StopLevelRoutines();
    auto& data = Data();
    data.LevelData("");
    GameController::IsHighScore(0);
    ClearBoard(true);
    data.curScore(0);
    data.Level(1);
    isBeingDelete = false;
    dealing_ = false;
    rotating_ = false;
    currentItemModel = ItemModel::None;
    view_->ScoreShown(0);
    SetLevelInfo(1);
    bIsPass = false;
    leaveStarList.clear();
    canInTouch_ = true;
    view_->HideFirstFloatingSet();
}

// Saving in the middle of a pop leaves out the stars already scored, and during a deal or rotation
// the save does nothing, so pausing there keeps the earlier stored board.
void GameManager::ButtonPauseClicked() {
    pasueGame = true;
    ResetSelectList();
    SaveLevelData();
    if (auto* ui = UIManager::Find()) ui->PushPopup(UIScreens::HelpUI);
}

void GameManager::ClickModeClicked(bool on) {
    HelpUI::StoreClickMode(on);
    ReadClickMode();
}

void GameManager::ReadClickMode() {
    auto stored =
        HelpUI::StoredClickMode() == HelpUI::kTwoClick ? emClickMode::twoClick : emClickMode::oneClick;
    if (stored == clickMode) return;
    clickMode = stored;
    ResetSelectList();
}

// The tapped star is remembered in selectStarObj, which ResetSelectList leaves alone. The touch
// lock set here is lifted again by ChangeStarColor.
void GameManager::EnableColorStarPlane(const StarPtr& star) {
    ResetSelectList();
    view_->OpenPicker(star->index_i, star->index_j);
    canInTouch_ = false;
}

// Replaces the star only if it still sits in its cell; either way the item mode ends and touch
// reopens. selectStarIndex must hold a colour below kColours, since CreateStar does not check it
// and ParseBoard would refuse the saved board.
void GameManager::ChangeStarColor() {
    if (StarPtr old = selectStarObj; old && StarAt(old->index_i, old->index_j) == old) {
        const int x = old->index_i, y = old->index_j;
        RemoveStar(old, false);
        selectStarObj = CreateStar(selectStarIndex, x, y, GetPosition(x, y), kMoveSeconds);
        // The paid change is part of the board from now on, even if the game is killed.
        SaveLevelData();
    }
    currentItemModel = ItemModel::None;
    CanInTouch(true);
}

void GameManager::ChangeOrderStarsMatrix() {
    currentItemModel = ItemModel::ChangeOrder;
    ResetSelectList();
    // Raised before the routine starts, so no tap or save can meet a half-rotated board.
    rotating_ = true;
    Start(StartChangeOrderStarsMatrix());
}

// Shifts the colours by two places along the occupied cells, read row by row from the bottom: 0,
// 1, 2, 3, 4 becomes 2, 3, 4, 0, 1. The same cells stay occupied, so no compaction is needed.
Routine GameManager::StartChangeOrderStarsMatrix() {
    std::vector<StarRecord> cells;
    for (int y = 0; y < colNum; ++y)
        for (int x = 0; x < rowNum; ++x)
            if (Star* s = At(x, y)) cells.push_back({x, y, s->color});
    if (cells.empty()) {
        currentItemModel = ItemModel::None;
        rotating_ = false;
        co_return;
    }
    std::vector<StarRecord> rotated = cells;
    for (int k = 0; k < 2; ++k) {
        StarRecord first = rotated.front();
        rotated.erase(rotated.begin());
        rotated.push_back(first);
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        const StarRecord& cell = cells[i];
        // The colour comes from the snapshot, not from the board, whose earlier cells have already
        // been rewritten. The new star starts at the cell its colour came from and slides into
        // place.
        const StarRecord& from = rotated[i];
        RemoveStar(StarAt(cell.x, cell.y), false);
        CreateStar(from.color, cell.x, cell.y, GetPosition(from.x, from.y), kMoveSeconds);
        co_await EndOfFrame();
    }
    currentItemModel = ItemModel::None;
    // Must be cleared before the save, which returns early while it is set.
    rotating_ = false;
    SaveLevelData();
}

void GameManager::SaveLevelData() {
    // A board that is still being dealt, restored or rotated is not the board: the stored one stays.
    if (dealing_ || rotating_) return;
    // Stars of a pop still running are scored already: stored, they would score again after a
    // restart that cut the pop off.
    std::vector<StarRecord> records;
    for (int y = 0; y < colNum; ++y)
        for (int x = 0; x < rowNum; ++x)
            if (StarPtr s = StarAt(x, y); s && !(isBeingDelete && IsPopping(s)))
                records.push_back({x, y, s->color});
    // A board with no stars is stored as empty text, which LevelStart takes as a request for a new
    // deal.
    Data().LevelData(FormatBoard(records));
}

// Unlike SaveLevelData, this reports what is in the matrix at the moment, including stars of a
// running pop or a partly dealt board.
std::string GameManager::BoardText() const {
    std::vector<StarRecord> records;
    for (int y = 0; y < colNum; ++y)
        for (int x = 0; x < rowNum; ++x)
            if (Star* s = At(x, y)) records.push_back({x, y, s->color});
    return FormatBoard(records);
}

std::string GameManager::FormatBoard(const std::vector<StarRecord>& records) {
    std::string text;
    for (const StarRecord& r : records) {
        if (!text.empty()) text += "||";
        text += std::to_string(r.x) + "|" + std::to_string(r.y) + "|" + std::to_string(r.color);
    }
    return text;
}

namespace {

// Accepts one to three plain digits, so there is no sign and v cannot exceed 999.
bool ReadDigits(std::string_view s, int& out) {
    if (s.empty() || s.size() > 3) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

}  // namespace

// Takes the text whole or not at all: the first bad record refuses everything. Empty text is a
// valid board with no records, and gaps between stars are accepted.
std::optional<std::vector<GameManager::StarRecord>> GameManager::ParseBoard(const std::string& text,
                                                                            std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<std::vector<StarRecord>> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    std::vector<StarRecord> records;
    if (text.empty()) return records;
    bool taken[rowNum][colNum] = {};
    std::string_view rest(text);
    while (true) {
        size_t end = rest.find("||");
        std::string_view record = rest.substr(0, end);
        int fields[3] = {};
        std::string_view r = record;
        for (int f = 0; f < 3; ++f) {
            size_t bar = r.find('|');
            // The first two fields must be followed by a bar and the third must not, so 1|2 and
            // 1|2|3|4 are both refused. A trailing double bar leaves an empty last record, which
            // fails here too.
            if ((f < 2) == (bar == std::string_view::npos) || !ReadDigits(r.substr(0, bar), fields[f]))
                return refuse("record '" + std::string(record) + "' is not x|y|c");
            r = f < 2 ? r.substr(bar + 1) : std::string_view();
        }
        auto [x, y, c] = fields;
        if (!Inside(x, y)) return refuse("record '" + std::string(record) + "' is off the board");
        if (c >= kColours) return refuse("record '" + std::string(record) + "' has no such colour");
        if (taken[x][y])
            return refuse("cell " + std::to_string(x) + "," + std::to_string(y) + " is given twice");
        taken[x][y] = true;
        records.push_back({x, y, c});
        if (end == std::string_view::npos) break;
        rest = rest.substr(end + 2);
    }
    return records;
}

std::string GameManager::ComboText(int picture) {
    static constexpr const char* kKeys[3] = {"ui.pop.combo.good", "ui.pop.combo.excellent",
                                             "ui.pop.combo.unbelievable"};
    // Covers the -1 that ComboPicture gives for groups under five.
    if (picture < 0 || picture > 2) return "";
    return LocalizationManager::Instance().GetTextByKey(kKeys[picture]);
}

}  // namespace tf
