/*
 * Stores the game when refreshed, then resumes it, restarts it in the same mode or goes to the
 * mode list.
 */
#include "shell/PauseNewPopup.h"

#include "core/CurrentGame.h"
#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/Context.h"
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
    // Without a current module only the counters are reset.
    if (GameModule* game = CurrentGame::Module()) game->Restart(CurrentGame::Mode());
}

void PauseNewPopup::OnResume() {
    // Closing comes first, so the screen is handed back before the game runs again.
    CloseAndNoOpenPreWind(true);
    CurrentGame::Pause(false);
}

}  // namespace tf
