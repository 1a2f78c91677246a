#include "shell/QuitconfirmPlay.h"

#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "ui/UIManager.h"

namespace tf {

namespace {
void PauseGrid(bool paused) {
    if (!Context::HasCurrent()) return;
    if (auto* saved = Context::Current().Find<GameDataManager>())
        if (auto* grid = saved->Screen(GameDataManager::ScreenKind::SquareGrid))
            grid->TogglePauseGame(paused);
}
}  // namespace

void QuitconfirmPlay::OnEnable() {
    BaseUI::OnEnable();
    PauseGrid(true);
}

void QuitconfirmPlay::OnDisable() {
    BaseUI::OnDisable();
    PauseGrid(false);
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
