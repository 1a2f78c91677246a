/*
 * Runs the steps around a game that need the interface: the revive offer, the results screen, the
 * coin reward and the back key. Two stacks are involved: the UIManager's screens, and this class's
 * own stack of windows loaded by name, which the back key works on. One controller is active per
 * context; Awake claims the slot and OnDestroy frees it. Revive stores the scores and the reason,
 * and GameOver later reads them back for the results screen, whose contents are filled in through
 * hooks.
 */
#include "core/GameController.h"

#include <spdlog/spdlog.h>

#include "core/CurrentGame.h"
#include "engine/Context.h"
#include "engine/util/Saturating.h"
#include "profile/StoredRead.h"
#include "present/AudioManager.h"
#include "present/LocalizationManager.h"
#include "profile/DataLock.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"

namespace tf {

namespace {
// Kept in the Context rather than in a static, so the active controller belongs to the current
// context.
struct ControllerSlot {
    GameController* instance = nullptr;
};
ControllerSlot& Slot() { return Context::Current().Get<ControllerSlot>(); }
}  // namespace

GameControllerHooks& GameControllerHooks::Get() { return Context::Current().Get<GameControllerHooks>(); }

// Null without a context and while no controller is awake, so callers have to check.
GameController* GameController::Find() { return Context::HasCurrent() ? Slot().instance : nullptr; }

// For callers that know a controller exists; others use Find.
GameController& GameController::Instance() {
    GameController* c = Find();
    assert(c && "no GameController in the scene");
    return *c;
}

// The two scores are read from and written to DataLock on each call, with no copy in this class
// that could go stale. IsHighScore goes to the plain preferences instead.
int GameController::currentscore() { return DataLock::Instance().getData("GameControllercurrentscore"); }
void GameController::currentscore(int v) { DataLock::Instance().setData("GameControllercurrentscore", v); }
int GameController::currentbestscore() { return DataLock::Instance().getData("GameControllercurrentbestscore"); }
void GameController::currentbestscore(int v) { DataLock::Instance().setData("GameControllercurrentbestscore", v); }
int GameController::IsHighScore() { return Context::Current().prefs().GetInt("IsHighScore", 0); }
void GameController::IsHighScore(int v) { Context::Current().prefs().SetInt("IsHighScore", v); }

void GameController::Revive(int score, int bestScore, OverReasonType reasonType) {
    // One loss, one offer: a second reason found on the same move (no room and an explosion) keeps
    // the first one's title and sound.
    if (UIManager* ui = UIManager::Find())
        if (BaseUI* offer = ui->Existing(UIScreens::ReviveNewPopup); offer && offer->isShow) {
            spdlog::info("revive: an offer is already open; {} ignored", static_cast<int>(reasonType));
            return;
        }
    auto& st = GameState::Get();
    st.CurrentOverReasonType = reasonType;
    // Stored for GameOver, which takes no arguments and reads both scores back.
    currentscore(score);
    currentbestscore(bestScore);
    auto& loc = LocalizationManager::Instance();
    switch (reasonType) {
        case OverReasonType::TimeOut: st.OverReasonTitle = loc.GetTextByKey("GameOver.reason1"); break;
        case OverReasonType::Bomb: st.OverReasonTitle = loc.GetTextByKey("GameOver.reason2"); break;
        case OverReasonType::NoPlace: st.OverReasonTitle = loc.GetTextByKey("GameOver.reason3"); break;
        case OverReasonType::ContinueLevel: {
            GameModule* game = CurrentGame::Module();
            // Without a module for the mode the title speaks of level 1.
            int level = game ? game->Level(GamePlayMode()) : 1;
            st.OverReasonTitle = loc.GetFormatTextByKey("GameOver.reason4", static_cast<long long>(level));
            break;
        }
    }
    AudioManager::Instance().PlayAudio(AudioType::gameOver, false, 1, 1);
    // Pushed last, so the reason, its title and the scores are already in place when the offer
    // appears.
    if (auto* ui = UIManager::Find()) ui->PushPopup(UIScreens::ReviveNewPopup);
}

// These counts belong to a single game; GameOver clears them so the next one starts from zero.
void GameController::ResetGameCounters() {
    auto& st = GameState::Get();
    st.ReviveTimes = 0;
    st.VideoReviveTimes = 0;
    st.ReviveVideoReward = 0;
    st.EnabmeItemTimes = 0;
}

void GameController::GameOver() {
    ResetGameCounters();
    GameMode mode = GamePlayMode();
    GameModule* game = CurrentGame::Module();
    // The module hears of the end before the interface is looked at, so a scene without a screen
    // stack still gets this far.
    if (game) game->OnGameOver(mode);
    auto* ui = UIManager::Find();
    if (!ui) return;
    // The mode's module names its own results screen; without a module the general one is used.
    BaseUI* over = ui->Get(game ? game->ResultsScreen(mode) : UIScreens::GameOverNewUI);
    if (!over) return;
    auto& hooks = GameControllerHooks::Get();
    // The hook fills the screen before it opens, which keeps this class free of the screen's own
    // type. The title is the one Revive stored.
    if (hooks.giveGameOver) hooks.giveGameOver(over, mode, currentscore(), currentbestscore(), GameState::Get().OverReasonTitle);
    over->Open();
}

void GameController::GetCoinRewardPopup(int coin) {
    auto* ui = UIManager::Find();
    if (!ui) return;
    BaseUI* dialog = ui->Get(UIScreens::DialogPopup2);
    if (!dialog) return;
    // Same order as in GameOver: the hook sets the amount first, then the dialog opens.
    if (auto& hooks = GameControllerHooks::Get(); hooks.giveCoinReward) hooks.giveCoinReward(dialog, coin);
    dialog->Open();
}

void GameController::Awake() {
    auto& slot = Slot();
    if (slot.instance && slot.instance != this) {
        // A second controller removes itself; the first stays for the run.
        duplicate_ = true;
        // The flag is set before this, so a Start or Update that still reaches this node does
        // nothing and the launch is not counted twice.
        node().Destroy();
        return;
    }
    slot.instance = this;
}

void GameController::Start() {
    if (duplicate_) return;
    auto& prefs = Context::Current().prefs();
    // The first launch stores 1. The sum saturates, so a count at the largest int stays there
    // instead of wrapping to a negative number.
    prefs.SetInt("LaunchCount", SaturatingAdd(ReadStoredCount(prefs, "LaunchCount", 0), 1));
    IsHighScore(0);
}

void GameController::OnDestroy() {
    // Only the controller that holds the slot may empty it; a duplicate going away must not unseat
    // the first. The context itself may already be gone at this point.
    if (!duplicate_ && Context::HasCurrent() && Slot().instance == this) Slot().instance = nullptr;
}

void GameController::Update(float) {
    if (duplicate_) return;
    auto& input = Context::Current().input;
    // The back key, at most once per 0.5 s (the press below closes the gate for that long).
    if (input.GetKeyDown(Key::Back) && !input.TouchBlocked()) OnBackButtonPressed();
}

Node* GameController::SpawnUIScreen(const std::string& name, bool doAddToStack) {
    // The play windows take the place of the top window instead of covering it: with MainScreen on
    // the stack, spawning GamePlay leaves GamePlay alone. Other names are added on top.
    if ((name == "GamePlay" || name == "GamePlay_help" || name == "GamePlay_hex") && !windowStack_.empty()) {
        NodeHandle top = windowStack_.back();
        windowStack_.pop_back();
        if (Node* n = top.Get()) RemoveWindow(n);
    }
    auto& ctx = Context::Current();
    Node* parent = UICanvas ? UICanvas : nodePtr();
    auto window = ctx.layouts.Load(ctx.resources, "UIScreens/" + name, nullptr);
    if (!window) {
        spdlog::warn("SpawnUIScreen: no window layout for '{}'", name);
        return nullptr;
    }
    // OnBackButtonPressed decides by this name, so renaming a window changes what the back key
    // does to it.
    window->SetName(name);
    window->localScale = {1, 1};
    window->sizeDelta = {0, 0};
    window->anchoredPosition = {0, 0};
    parent->AddChild(window);
    window->SetActive(true);
    // A window that is not pushed is unknown to the back key, and its caller has to close it.
    if (doAddToStack) PushWindow(window.get());
    return window.get();
}

void GameController::PushWindow(Node* window) {
    if (!window) return;
    // A window already on the stack keeps its place and is not entered twice. Handles are stored
    // so that a window destroyed elsewhere shows up as dead rather than as a dangling pointer.
    for (auto& h : windowStack_)
        if (h.Get() == window) return;
    windowStack_.push_back(window->Handle());
}

// Does not touch windowStack_; callers pop the entry themselves.
void GameController::RemoveWindow(Node* window) {
    // Screens belong to the screen stack: a window it maps is left for it to close, never destroyed.
    if (window->GetComponent<BaseUI>()) return;
    window->Destroy();
}

void GameController::OnBackButtonPressed() {
    // Windows destroyed elsewhere leave dead handles behind. Dropping them first is what allows
    // the top one to be used below without a null check.
    std::erase_if(windowStack_, [](const NodeHandle& h) { return !h.Alive(); });
    auto& input = Context::Current().input;
    if (!windowStack_.empty()) {
        Node* top = windowStack_.back().Get();
        // A reference into the window's node, so it must not be read once that window has been
        // removed.
        const std::string& name = top->Name();
        if (name == "MainScreen") {
            SpawnUIScreen("Quit-Confirm-Game", true);
            return;
        }
        if (name == "GamePlay") {
            SpawnUIScreen("Quit-Confirm-Play", true);
            return;
        }
        if (name == "GameOver") {
            // The results and the window beneath them both go, since spawning MainScreen replaces
            // nothing by itself: GamePlay, GameOver becomes MainScreen alone.
            RemoveWindow(top);
            windowStack_.pop_back();
            if (!windowStack_.empty()) {
                Node* below = windowStack_.back().Get();
                windowStack_.pop_back();
                if (below) RemoveWindow(below);
            }
            SpawnUIScreen("MainScreen", true);
            return;
        }
        // The settings opened during play ignore the back key and stay open.
        if (name == "Settings-Screen-GamePlay") return;
        if (name == "Settings-Screen-Main") {
            // The main settings are only hidden and taken off the stack; their node is not
            // destroyed.
            top->SetActive(false);
            windowStack_.pop_back();
        } else {
            // Other windows simply close, the quit questions among them: MainScreen,
            // Quit-Confirm-Game goes back to MainScreen.
            RemoveWindow(top);
            windowStack_.pop_back();
        }
    }
    // Also reached with an empty stack, so a press that closed nothing still holds off the next
    // one.
    input.BlockTouch(0.5);
}

}  // namespace tf
