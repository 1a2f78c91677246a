#include "grid/GridModule.h"

#include <spdlog/spdlog.h>

#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "grid/GameOverSetup.h"
#include "grid/GamePlay.h"
#include "grid/GridSetup.h"
#include "grid/IntroSetup.h"
#include "present/AudioManager.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

// How a mode's first start differs: its played-before flag and its introduction.
struct FirstStart {
    GameMode mode;
    int (PlayerInfo::*playedBefore)() const;
    void (PlayerInfo::*setPlayedBefore)(int);
    UIScreens intro;
};
constexpr FirstStart kFirstStarts[] = {
    {GameMode::classic, &PlayerInfo::ClassicPlayedBefore, nullptr, UIScreens::ClassicHelpIntroPopup},
    {GameMode::timer, &PlayerInfo::TimerPlayedBefore, &PlayerInfo::TimerPlayedBefore,
     UIScreens::timerModeIntroPopup},
    {GameMode::plus, &PlayerInfo::PlusPlayedBefore, &PlayerInfo::PlusPlayedBefore,
     UIScreens::PlusModeIntroScreen},
    {GameMode::bomb, &PlayerInfo::BombPlayedBefore, &PlayerInfo::BombPlayedBefore,
     UIScreens::BombModeIntroPopup},
    {GameMode::color, &PlayerInfo::ColorPlayedBefore, &PlayerInfo::ColorPlayedBefore,
     UIScreens::ColorModeIntroPopup},
};

const FirstStart* FirstStartOf(GameMode mode) {
    for (const auto& f : kFirstStarts)
        if (f.mode == mode) return &f;
    return nullptr;
}

bool IntroAvailable(UIManager& ui, UIScreens intro) {
    if (ui.Get(intro)) return true;
    spdlog::warn("MainScreen: {} is not available; staying on the mode list", ScreenName(intro));
    return false;
}

// The mode list closes itself when a first start opens an introduction.
void CloseModeList(UIManager& ui) {
    if (BaseUI* list = ui.CurrentScreen()) list->CloseAndNoOpenPreWind(true);
}

}  // namespace

bool GridModule::ServesMode(GameMode mode) {
    return FirstStartOf(mode) != nullptr;
}

GamePlay* GridModule::Game() {
    UIManager* ui = UIManager::Find();
    return ui ? ui->Existing<GamePlay>(UIScreens::GamePlayUI) : nullptr;
}

void GridModule::Register(Context& ctx) {
    RegisterGridResults(ctx);
    RegisterGrid(ctx);
    RegisterIntros(ctx);
}

void GridModule::Open(GameMode mode) {
    AudioManager::Instance().PlayMusic(AudioType::BgMusic7, true, 0.5f, 1);
    UIManager* ui = UIManager::Find();
    const FirstStart* first = FirstStartOf(mode);
    if (!ui || !first) return;
    auto& profile = PlayerInfo::Instance();
    auto& saved = GameDataManager::Instance();
    if ((profile.*first->playedBefore)() != 0) {
        // Classic and color share a board style, chosen in the selection popup.
        if (mode == GameMode::classic) {
            ui->PushPopup(UIScreens::SelectBrixelModelPopup);
            return;
        }
        saved.CheckForLastStatus();
        ui->PushScreen(UIScreens::GamePlayUI);
        return;
    }
    if (!IntroAvailable(*ui, first->intro)) return;
    if (mode == GameMode::classic || mode == GameMode::timer) saved.ResetGameData();
    if (first->setPlayedBefore) (profile.*first->setPlayedBefore)(1);
    if (mode == GameMode::color) profile.ClassicPlayedBefore(1);
    CloseModeList(*ui);
    ui->PushPopup(first->intro);
    // The classic tutorial plays without the coin counter.
    if (mode == GameMode::classic) ui->SetCoinObj(false);
}

void GridModule::ResetTray() {
    if (GamePlay* game = Game())
        game->Tray().ResetGame();
    else
        spdlog::info("grid: no game screen yet, so no tray to reset");
}

void GridModule::Restart(GameMode) {
    ResetTray();
    if (UIManager* ui = UIManager::Find()) ui->PushScreen(UIScreens::GamePlayUI);
    GameDataManager::Instance().ResetGameData();
}

void GridModule::ResetForHome(GameMode) {
    GameDataManager::Instance().ResetGameData();
    ResetTray();
}

void GridModule::Pause(GameMode, bool paused) {
    if (GamePlay* game = Game()) game->TogglePauseGame(paused);
}

bool GridModule::Revive(GameMode mode, OverReasonType reason) {
    GamePlay* game = Game();
    if (!game) {
        spdlog::warn("revive: no {} game screen to restore", ModeName(mode));
        return false;
    }
    const bool timeOut = reason == OverReasonType::TimeOut;
    if (timeOut && GameDataManager::Instance().lastMoveData.empty()) {
        // Only the clock ran out (after a resume, or a second revive): the board plays on.
        game->SetTimer(kTimeOutReviveSeconds);
        return true;
    }
    // The previous move comes back; the board's own hook then deals the revive shapes.
    game->Board().ProcessUndo();
    // Every time-out revive restarts the clock, whatever the snapshot held.
    if (timeOut && game->TimerValue <= 0) game->SetTimer(kTimeOutReviveSeconds);
    // The revive shapes must fit somewhere; if they do not, the loss is offered again once the
    // offer that paid for this revive has closed.
    NodeHandle screen = game->node().Handle();
    Context::Current().scheduler.Delay(
        0.3,
        [screen] {
            if (Node* n = screen.Get())
                if (auto* play = n->GetComponent<GamePlay>()) play->CheckForRestObjectPlacing();
        },
        game->nodePtr());
    return true;
}

bool GridModule::BackKey(GameMode) {
    GamePlay* game = Game();
    return game && game->PutBackKeyboardShape();
}

void GridModule::OnGameOver(GameMode mode) {
    if (mode != GameMode::timer) return;
    if (GamePlay* game = Game()) game->RestartTimer(120);
}

int GridModule::Score(GameMode) const {
    return GamePlay::Score();
}

int GridModule::BestScore(GameMode mode) const {
    if (Game() && mode == GamePlay::Mode()) return GamePlay::BestScore();
    return Context::Current().prefs().GetInt(std::string("bestscore_") + ModeName(mode), 0);
}

bool GridModule::HasGame(GameMode) const {
    return Game() != nullptr;
}

void GridModule::Save(GameMode mode) {
    auto& saved = GameDataManager::Instance();
    if (mode == GameMode::timer)
        if (GamePlay* game = Game()) saved.SetHeader("timerValue", "time", std::to_string(game->TimerValue));
    saved.StoreDocument(mode, BestScore(mode));
}

}  // namespace tf
