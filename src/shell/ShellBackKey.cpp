#include "shell/ShellBackKey.h"

#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "present/AudioManager.h"
#include "services/AdsManager.h"
#include "shell/PauseUI.h"
#include "shell/ShellHooks.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

void ResetTrayOfMode() {
    auto& hooks = ShellHooks::Get();
    if (GameController::GamePlayMode() == GameMode::hexa)
        ShellHooks::Call(hooks.resetHexTray, "the hex tray reset");
    else
        ShellHooks::Call(hooks.resetGridTray, "the grid tray reset");
}

}  // namespace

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
    switch (current->ID) {
        case S::GamePlayUI:
        case S::GamePlayHexUI:
            ui->PushPopup(S::PauseNewPopup);
            break;
        case S::InGameUI:
            ui->PushPopup(S::PauseUI);
            break;
        case S::GamePopUI:
            ShellHooks::Call(ShellHooks::Get().popPauseButton, "the star-pop pause button");
            break;
        case S::HelpUI:
        case S::GameOverUI:
        case S::MoreGamesPopup:
            ui->PushScreen(S::MainScreenUI);
            break;
        case S::MainScreenUI:
            ui->PushPopup(S::QuitConfirmGamePopup);
            break;
        case S::GameOverNewUI:
            ui->PushScreen(S::MainScreenUI);
            GameDataManager::Instance().ResetGameData();
            ResetTrayOfMode();
            ui->PushScreen(S::MainScreenUI);
            break;
        case S::PauseNewPopup:
            current->CloseAndNoOpenPreWind(true);
            if (GameController::GamePlayMode() == GameMode::timer)
                if (auto* grid = GameDataManager::Instance().Screen(GameDataManager::ScreenKind::SquareGrid))
                    grid->TogglePauseGame(false);
            break;
        case S::PauseUI:
            UnpauseFallingGame();
            ui->PushScreen(S::InGameUI);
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
