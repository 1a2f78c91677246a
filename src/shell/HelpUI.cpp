#include "shell/HelpUI.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"
#include "engine/scene/Widgets.h"
#include "profile/PlayerInfo.h"
#include "shell/ShellHooks.h"
#include "ui/UIManager.h"

namespace tf {

void HelpUI::OnCreated() {
    Bind("BackToStart", [this] { OnBackToStart(); });
    Bind("Continue", [this] { OnContinue(); });
    Bind("Replay", [this] { OnReplay(); });
    if (Node* n = Child("Panel/ClickMode/Switch"))
        if (auto* toggle = n->GetComponent<Toggle>())
            toggle->onValueChanged.Subscribe(
                [](bool on) {
                    auto& hooks = ShellHooks::Get();
                    if (hooks.setPopClickMode)
                        hooks.setPopClickMode(!on);
                    else
                        spdlog::info("shell: the star-pop click mode is not available yet");
                },
                this);
}

void HelpUI::OnBackToStart() {
    Context::Current().tweens.KillAll();
    Manager().PushScreen(UIScreens::MainScreenUI);
}

void HelpUI::OnContinue() {
    ShellHooks::Call(ShellHooks::Get().clearPopPause, "the star-pop pause flag");
    CloseAndNoOpenPreWind(true);
}

void HelpUI::OnReplay() {
    auto& hooks = ShellHooks::Get();
    ShellHooks::Call(hooks.restartPopGame, "the star-pop restart");
    PlayerInfo::Instance().PickupCoin(0);
    CloseAndNoOpenPreWind(true);
    ShellHooks::Call(hooks.startPopGame, "the star-pop game");
}

}  // namespace tf
