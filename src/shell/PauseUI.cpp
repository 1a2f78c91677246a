#include "shell/PauseUI.h"

#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/scene/Widgets.h"
#include "profile/PlayerInfo.h"
#include "shell/ShellHooks.h"
#include "ui/UIManager.h"

namespace tf {

void UnpauseFallingGame() {
    auto& hooks = ShellHooks::Get();
    if (hooks.pauseFallingGame)
        hooks.pauseFallingGame(false);
    else
        ShellHooks::Call({}, "the falling-block game's pause");
}

void PauseUI::OnCreated() {
    Bind("Continue", [this] { OnContinue(); });
    Bind("Replay", [this] { OnReplay(); });
    Bind("Home", [this] { OnHome(); });
    Bind("Theme", [] { UIManager::Instance().PushScreen(UIScreens::ThemeUI); });
    for (int i = 0; i < 3; ++i)
        if (Node* n = Child(kLayoutToggles[i]))
            if (auto* toggle = n->GetComponent<Toggle>())
                toggle->onValueChanged.Subscribe([this, i](bool on) { OnLayout(i, on); }, this);
}

void PauseUI::Refresh() {
    Manager().TetrisModelPause = true;
    GameDataManager::Instance().SaveData();
    int current = PlayerInfo::Instance().OperatorType();
    for (int i = 0; i < 3; ++i)
        if (Node* n = Child(kLayoutToggles[i]))
            if (auto* toggle = n->GetComponent<Toggle>()) toggle->SetIsOn(i == current, false);
}

void PauseUI::OnLayout(int operatorType, bool on) {
    if (on) PlayerInfo::Instance().OperatorType(operatorType);
}

void PauseUI::OnHome() {
    UnpauseFallingGame();
    Manager().PushScreen(UIScreens::MainScreenUI);
}

void PauseUI::OnReplay() {
    GameController::ResetGameCounters();
    ShellHooks::Call(ShellHooks::Get().restartFallingGame, "the falling-block restart");
    UnpauseFallingGame();
    Manager().PushScreen(UIScreens::InGameUI);
}

void PauseUI::OnContinue() {
    UnpauseFallingGame();
    Manager().PushScreen(UIScreens::InGameUI);
}

}  // namespace tf
