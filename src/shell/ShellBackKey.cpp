#include "shell/ShellBackKey.h"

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
    UIManager* ui = UIManager::Find();
    if (!ui) return;
    BaseUI* current = ui->CurrentScreen();
    if (!current) return;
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
            ui->PushScreen(ui->TetrisModelPause ? S::PauseUI : S::GameOverUI);
            AdsManager::Instance().ShowBanner();
            break;
        case S::DialogPopup2:
            break;
        default:
            if (!current->OnBackKey()) current->CloseAndNoOpenPreWind(true);
            break;
    }
}

}  // namespace tf
