#include "shell/PauseNewPopup.h"

#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "shell/ShellHooks.h"
#include "ui/UIManager.h"

namespace tf {

void PauseNewPopup::OnCreated() {
    Bind("Resume", [this] { OnResume(); });
    Bind("Restart", [this] { OnRestart(); });
    Bind("Home", [this] { OnHome(); });
}

void PauseNewPopup::Refresh() {
    GameDataManager::Instance().SaveData();
}

void PauseNewPopup::OnHome() {
    Manager().PushScreen(UIScreens::MainScreenUI);
}

void PauseNewPopup::OnRestart() {
    GameController::ResetGameCounters();
    auto& hooks = ShellHooks::Get();
    UIScreens game = UIScreens::GamePlayUI;
    if (GameController::GamePlayMode() == GameMode::hexa) {
        ShellHooks::Call(hooks.resetHexTray, "the hex tray reset");
        game = UIScreens::GamePlayHexUI;
    } else {
        ShellHooks::Call(hooks.resetGridTray, "the grid tray reset");
    }
    Manager().PushScreen(game);
    GameDataManager::Instance().ResetGameData();
}

void PauseNewPopup::OnResume() {
    CloseAndNoOpenPreWind(true);
    if (GameController::GamePlayMode() != GameMode::timer) return;
    if (auto* grid = GameDataManager::Instance().Screen(GameDataManager::ScreenKind::SquareGrid))
        grid->TogglePauseGame(false);
}

}  // namespace tf
