/*
 * Holds the running game while the player continues, replays, leaves or picks one of three control
 * layouts. Refresh stores the game and shows the profile's layout on the toggles; a toggle turned
 * on writes its index back as the new layout.
 */
#include "shell/PauseUI.h"

#include "core/CurrentGame.h"
#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/scene/Widgets.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

void PauseUI::OnCreated() {
    Bind("Continue", [this] { OnContinue(); });
    Bind("Replay", [this] { OnReplay(); });
    Bind("Home", [this] { OnHome(); });
    Bind("Theme", [] { UIManager::Instance().PushScreen(UIScreens::ThemeUI); });
    // The only way to the skin shop (and the start screen behind it) while nothing opens HomeUI.
    BindIfPresent("Skins", [] { UIManager::Instance().PushScreen(UIScreens::BlockUI); });
    for (int i = 0; i < 3; ++i)
        if (Node* n = Child(kLayoutToggles[i]))
            if (auto* toggle = n->GetComponent<Toggle>())
                toggle->onValueChanged.Subscribe([this, i](bool on) { OnLayout(i, on); }, this);
}

void PauseUI::Refresh() {
    // While this is set, the back key's fallback for the theme screen leads here and not to the
    // results.
    Manager().TetrisModelPause = true;
    GameDataManager::Instance().SaveData();
    int current = PlayerInfo::Instance().OperatorType();
    for (int i = 0; i < 3; ++i)
        if (Node* n = Child(kLayoutToggles[i]))
            if (auto* toggle = n->GetComponent<Toggle>()) toggle->SetIsOn(i == current, false);
}

void PauseUI::OnLayout(int operatorType, bool on) {
    // A toggle going off is ignored, so only the newly chosen layout is stored.
    if (on) PlayerInfo::Instance().OperatorType(operatorType);
}

void PauseUI::OnHome() {
    CurrentGame::Pause(false);
    Manager().PushScreen(UIScreens::MainScreenUI);
}

void PauseUI::OnReplay() {
    GameController::ResetGameCounters();
    GameModule* game = CurrentGame::Module();
    if (!game) return;
    game->Restart(CurrentGame::Mode());
    // The pause belongs to the game and not to this screen, so a replay lifts it explicitly.
    game->Pause(CurrentGame::Mode(), false);
}

void PauseUI::OnContinue() {
    CurrentGame::Pause(false);
    if (GameModule* game = CurrentGame::Module()) Manager().PushScreen(game->GameScreen(CurrentGame::Mode()));
}

}  // namespace tf
