/*
 * Keeps the current game paused while the popup is enabled and asks whether to leave it. The pause
 * hangs on OnEnable and OnDisable and not on the buttons, so any close that disables the popup
 * also lifts it.
 */
#include "shell/QuitconfirmPlay.h"

#include "core/CurrentGame.h"
#include "core/GameController.h"
#include "engine/Context.h"
#include "ui/UIManager.h"

namespace tf {

namespace {
void PauseGame(bool paused) {
    // Being enabled or disabled without a current context leaves the game alone.
    if (Context::HasCurrent()) CurrentGame::Pause(paused);
}
}  // namespace

void QuitconfirmPlay::OnEnable() {
    BaseUI::OnEnable();
    PauseGame(true);
}

void QuitconfirmPlay::OnDisable() {
    BaseUI::OnDisable();
    PauseGame(false);
}

void QuitconfirmPlay::OnCreated() {
    Bind("Close", [this] { OnClose(); });
    Bind("Ok", [] { UIManager::Instance().PushScreen(UIScreens::MainScreenUI); });
    Bind("No", [this] { CloseAndNoOpenPreWind(false); });
}

void QuitconfirmPlay::OnClose() {
    if (!Context::Current().input.AcceptGate(0.5)) return;
    Click();
    if (GameController* controller = GameController::Find()) controller->OnCloseButtonPressed();
    // The controller's stack does not hold this popup, so it closes itself as well.
    if (isShow) CloseAndNoOpenPreWind(true);
}

}  // namespace tf
