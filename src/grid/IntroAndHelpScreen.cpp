/*
 * Carries the player from an introduction popup into a game, the tutorial or the next popup.
 * UpdateUI wires the buttons a layout has to the handlers, and a handler then sets the shared
 * state (current mode, isHelpRunning) before it pushes a screen. Games start in two ways: plus,
 * timer and color check the stored status before the screen opens, while the others reset the tray
 * of the screen they have just pushed. A close through this class also queues a check that brings
 * back the mode list if nothing is showing.
 */
#include "grid/IntroAndHelpScreen.h"

#include <spdlog/spdlog.h>

#include "core/CurrentGame.h"
#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "grid/GamePlay.h"
#include "present/AudioManager.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

GameDataManager& Saved() {
    return GameDataManager::Instance();
}

}  // namespace

void IntroAndHelpScreen::BindIfPresent(const std::string& action, std::function<void()> fn) {
    // One class serves several popup layouts, so a missing button is normal and is skipped without
    // a log line.
    if (FindButton(action)) Bind(action, std::move(fn));
}

void IntroAndHelpScreen::UpdateUI() {
    // The flag limits binding to one pass per instance, however often UpdateUI runs.
    if (bound_) return;
    bound_ = true;
    BindIfPresent("OnOkClick", [this] { OnOkClick(); });
    BindIfPresent("OnTutorialClick", [this] { OnTutorialClick(); });
    BindIfPresent("OnClickSkip", [this] { OnClickSkip(); });
    BindIfPresent("OnhelpComplete", [this] { OnhelpComplete(); });
    BindIfPresent("OnBombModeIntroScreen", [this] { OnBombModeIntroScreen(); });
    BindIfPresent("OnPlusModeIntroScreen", [this] { OnPlusModeIntroScreen(); });
    BindIfPresent("OnTimerModeIntroScreen", [this] { OnTimerModeIntroScreen(); });
    BindIfPresent("OnColorModeIntroScreen", [this] { OnColorModeIntroScreen(); });
}

void IntroAndHelpScreen::CloseAndNoOpenPreWind(bool isSetCurrent) {
    BaseUI::CloseAndNoOpenPreWind(isSetCurrent);
    // The handlers open their next screen at once, so only a close from outside leaves nothing.
    ShowModeListIfNothingShown();
}

void IntroAndHelpScreen::ShowModeListIfNothingShown() {
    // The callback captures nothing, so it does not depend on the closed popup still existing when
    // it runs.
    Context::Current().scheduler.Delay(
        0,
        [] {
            UIManager* ui = UIManager::Find();
            if (!ui) return;
            BaseUI* current = ui->CurrentScreen();
            if (current && current->isShow && current->node().ActiveInHierarchy()) return;
            spdlog::info("intro: nothing left on screen; back to the mode list");
            // OnOkClick and OnTutorialClick leave this at 1, so backing out afterwards has to
            // clear it here.
            GameDataManager::Instance().isHelpRunning = 0;
            ui->PushScreen(UIScreens::MainScreenUI);
        },
        nullptr, true);
}

void IntroAndHelpScreen::Click() {
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick3);
}

void IntroAndHelpScreen::ResetTrayOf(UIScreens screen) {
    UIManager* ui = UIManager::Find();
    // Looks up the named screen's own game. The handlers push that screen first; if no game is
    // found, the error is logged and no other tray is touched.
    GamePlay* game = ui ? ui->Get<GamePlay>(screen) : nullptr;
    if (game)
        game->Tray().ResetGame();
    else
        spdlog::error("intro: {} has no square-grid game; its tray was not reset", ScreenName(screen));
}

void IntroAndHelpScreen::OnOkClick() {
    Click();
    Saved().isHelpRunning = 1;
    CloseAndNoOpenPreWind(true);
    if (UIManager* ui = UIManager::Find()) ui->PushPopup(UIScreens::ClassicHelpIntro2Popup);
}

void IntroAndHelpScreen::OnTutorialClick() {
    Click();
    auto& saved = Saved();
    saved.isHelpRunning = 1;
    CloseAndNoOpenPreWind(true);
    // The mode is set before the status check and the push, and the saved data is reset last,
    // after both of them.
    GameController::GamePlayMode(GameMode::classic);
    saved.CheckForLastStatus();
    if (UIManager* ui = UIManager::Find()) ui->PushScreen(UIScreens::GamePlayHelpUI);
    ResetTrayOf(UIScreens::GamePlayHelpUI);
    saved.ResetGameData();
}

void IntroAndHelpScreen::OnClickSkip() {
    // Skipping counts as having played classic, and the game starts fresh: no stored status is
    // checked, and tray and saved data are both reset.
    CloseAndNoOpenPreWind(true);
    PlayerInfo::Instance().ClassicPlayedBefore(1);
    Saved().isHelpRunning = 0;
    // The classic card does not set the mode, so a mode played earlier would open instead.
    GameController::GamePlayMode(GameMode::classic);
    if (UIManager* ui = UIManager::Find()) ui->PushScreen(UIScreens::GamePlayUI);
    ResetTrayOf(UIScreens::GamePlayUI);
    Saved().ResetGameData();
    Click();
}

void IntroAndHelpScreen::OnhelpComplete() {
    Click();
    // Unlike OnClickSkip, this neither closes the popup nor sets the mode; the game opens in the
    // current mode, which OnTutorialClick made classic.
    Saved().isHelpRunning = 0;
    PlayerInfo::Instance().ClassicPlayedBefore(1);
    if (UIManager* ui = UIManager::Find()) ui->PushScreen(UIScreens::GamePlayUI);
    ResetTrayOf(UIScreens::GamePlayUI);
    Saved().ResetGameData();
}

void IntroAndHelpScreen::StartStoredMode(GameMode mode) {
    Click();
    // Opened as help over the running game of this mode: that game is stored first, so the reload
    // below returns to the board exactly as the player left it (the color mode's plain placements
    // are no save point of their own).
    if (UIManager* ui = UIManager::Find())
        if (BaseUI* game = ui->Existing(UIScreens::GamePlayUI);
            game && game->isShow && GameController::GamePlayMode() == mode && Saved().isHelpRunning != 1)
            CurrentGame::Save();
    // Mode and help flag change only now because the save test above reads their old values. The
    // save must also precede CheckForLastStatus.
    GameController::GamePlayMode(mode);
    Saved().isHelpRunning = 0;
    CloseAndNoOpenPreWind(true);
    Saved().CheckForLastStatus();
    if (UIManager* ui = UIManager::Find()) ui->PushScreen(UIScreens::GamePlayUI);
}

void IntroAndHelpScreen::OnPlusModeIntroScreen() {
    StartStoredMode(GameMode::plus);
}

void IntroAndHelpScreen::OnTimerModeIntroScreen() {
    StartStoredMode(GameMode::timer);
}

void IntroAndHelpScreen::OnColorModeIntroScreen() {
    StartStoredMode(GameMode::color);
}

void IntroAndHelpScreen::OnBombModeIntroScreen() {
    Click();
    // Bomb does not go through StartStoredMode: nothing is saved or checked beforehand, and the
    // tray is reset once the screen is up.
    GameController::GamePlayMode(GameMode::bomb);
    Saved().isHelpRunning = 0;
    CloseAndNoOpenPreWind(true);
    if (UIManager* ui = UIManager::Find()) ui->PushScreen(UIScreens::GamePlayUI);
    ResetTrayOf(UIScreens::GamePlayUI);
}

}  // namespace tf
