/*
 * Runs the pause popup's buttons and keeps its switch in step with the stored click mode. Refresh
 * reads the preference into the switch and a change of the switch writes it back, both through
 * static helpers that need no open popup.
 */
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
    // Stops all the context's tweens before the screen changes, not only those of this popup.
    Context::Current().tweens.KillAll();
    Manager().PushScreen(UIScreens::MainScreenUI);
}

void HelpUI::Refresh() {
    // The switch shows the mode in force: on is one tap.
    if (Node* n = Child("Panel/ClickMode/Switch"))
        if (auto* toggle = n->GetComponent<Toggle>()) toggle->SetIsOn(StoredClickMode() == kOneClick, false);
}

int HelpUI::StoredClickMode() {
    // Only a stored 1 means two taps; a missing key or a stray value such as 7 reads as one tap.
    return Context::Current().prefs().GetInt(kClickModeKey, kOneClick) == kTwoClick ? kTwoClick : kOneClick;
}

void HelpUI::StoreClickMode(bool toggleOn) {
    // The switch is labelled "One-Tap Pop": on is one tap.
    int mode = toggleOn ? kOneClick : kTwoClick;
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
    // The popup has already closed by now, and without a current module there is simply no
    // restart.
    if (GameModule* game = CurrentGame::Module()) game->Restart(CurrentGame::Mode());
}

}  // namespace tf
