#include "shell/HelpUI.h"

#include <spdlog/spdlog.h>

#include "core/CurrentGame.h"
#include "engine/Context.h"
#include "engine/scene/Widgets.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

void HelpUI::OnCreated() {
    Bind("BackToStart", [this] { OnBackToStart(); });
    Bind("Continue", [this] { OnContinue(); });
    Bind("Replay", [this] { OnReplay(); });
    if (Node* n = Child("Panel/ClickMode/Switch"))
        if (auto* toggle = n->GetComponent<Toggle>())
            toggle->onValueChanged.Subscribe([](bool on) { StoreClickMode(on); }, this);
}

void HelpUI::OnBackToStart() {
    Context::Current().tweens.KillAll();
    Manager().PushScreen(UIScreens::MainScreenUI);
}

void HelpUI::StoreClickMode(bool toggleOn) {
    // The toggle reads the other way round: on asks for the two-tap mode.
    int mode = toggleOn ? kTwoClick : kOneClick;
    Context::Current().prefs().SetInt(kClickModeKey, mode);
    spdlog::info("shell: star-pop click mode {}", mode == kOneClick ? "oneClick" : "twoClick");
}

void HelpUI::OnContinue() {
    CurrentGame::Pause(false);
    CloseAndNoOpenPreWind(true);
}

void HelpUI::OnReplay() {
    PlayerInfo::Instance().PickupCoin(0);
    CloseAndNoOpenPreWind(true);
    if (GameModule* game = CurrentGame::Module()) game->Restart(CurrentGame::Mode());
}

}  // namespace tf
