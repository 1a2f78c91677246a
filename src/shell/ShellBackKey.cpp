#include "shell/ShellBackKey.h"

#include <spdlog/spdlog.h>

#include "core/CurrentGame.h"
#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "present/AudioManager.h"
#include "services/AdsManager.h"
#include "shell/PauseUI.h"
#include "ui/UIManager.h"

namespace tf {

void ShellBackKey::Update(float) {
    if (Context::Current().input.GetKeyDown(Key::Back)) OnBackKey();
}

void ShellBackKey::OnBackKey() {
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick3);
    if (CloseControllerWindow()) return;
    UIManager* ui = UIManager::Find();
    if (!ui) return;
    BaseUI* current = ui->CurrentScreen();
    // A popup that closed without handing the current screen back (a purchase, a collected
    // reward) leaves a stale current: the press goes to what the player sees.
    if (!current || !current->isShow) current = FrontScreen(*ui);
    if (!current) {
        ui->PushScreen(UIScreens::MainScreenUI);
        return;
    }
    if (current != ui->CurrentScreen()) ui->SetCurrentScreen(current);
    Handle(*ui, *current);
    // Whatever the press did, the window keeps a screen the player can go on from, and the next
    // press goes to the screen shown.
    if (BaseUI* front = FrontScreen(*ui))
        if (BaseUI* now = ui->CurrentScreen(); !now || !now->isShow) ui->SetCurrentScreen(front);
    // Checked on the next frame, after the screens' own deferred answers (an introduction backs out
    // to the mode list itself).
    Context::Current().scheduler.Delay(
        0,
        [] {
            UIManager* manager = UIManager::Find();
            if (manager && !FrontScreen(*manager)) {
                spdlog::info("back key: nothing left on screen; back to the mode list");
                manager->PushScreen(UIScreens::MainScreenUI);
            }
        },
        nullptr, true);
}

bool ShellBackKey::CloseControllerWindow() {
    // A named window the controller spawned over the screens (the review prompt) is what the player
    // sees: it closes first. Screens on its stack (the settings) go through the screen stack below.
    GameController* controller = GameController::Find();
    if (!controller || controller->WindowStack().empty()) return false;
    Node* top = controller->WindowStack().back().Get();
    if (!top || !top->ActiveInHierarchy() || top->GetComponent<BaseUI>()) return false;
    controller->OnBackButtonPressed();
    return true;
}

BaseUI* ShellBackKey::FrontScreen(UIManager& ui) { return ui.FrontScreen(); }

void ShellBackKey::Handle(UIManager& uiRef, BaseUI& currentRef) {
    UIManager* ui = &uiRef;
    BaseUI* current = &currentRef;
    using S = UIScreens;
    // A game that pauses itself on its own screen answers first.
    if (GameModule* game = CurrentGame::Module();
        game && current->ID == game->GameScreen(CurrentGame::Mode()) && game->BackKey(CurrentGame::Mode()))
        return;
    switch (current->ID) {
        case S::GamePlayUI:
        case S::GamePlayHexUI:
            ui->PushPopup(S::PauseNewPopup);
            break;
        case S::InGameUI:
            ui->PushPopup(S::PauseUI);
            break;
        case S::HelpUI:
        case S::MoreGamesPopup:
            ui->PushScreen(S::MainScreenUI);
            break;
        case S::GameOverUI:
            // Leaving the results as the home button does: without the restart the failed run
            // would come back on the next opening.
            if (!current->OnBackKey()) ui->PushScreen(S::MainScreenUI);
            break;
        case S::MainScreenUI:
            ui->PushPopup(S::QuitConfirmGamePopup);
            break;
        case S::GameOverNewUI:
            ui->PushScreen(S::MainScreenUI);
            if (GameModule* game = CurrentGame::Module()) game->ResetForHome(CurrentGame::Mode());
            ui->PushScreen(S::MainScreenUI);
            break;
        case S::PauseNewPopup:
            current->CloseAndNoOpenPreWind(true);
            CurrentGame::Pause(false);
            break;
        case S::PauseUI:
            CurrentGame::Pause(false);
            if (GameModule* game = CurrentGame::Module())
                ui->PushScreen(game->GameScreen(CurrentGame::Mode()));
            break;
        case S::ThemeUI:
            // The shop knows who opened it; a screen standing in for it does not.
            if (current->OnBackKey()) break;
            ui->PushScreen(ui->TetrisModelPause ? S::PauseUI : S::GameOverUI);
            AdsManager::Instance().ShowBanner();
            break;
        case S::DialogPopup2:
            break;
        default:
            if (current->OnBackKey()) break;
            // A full screen without its own answer leads to the mode list, never to no screen.
            if (IsPopupId(current->ID))
                current->CloseAndNoOpenPreWind(true);
            else
                ui->PushScreen(S::MainScreenUI);
            break;
    }
}

}  // namespace tf
