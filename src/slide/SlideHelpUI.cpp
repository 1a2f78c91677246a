/*
 * Connects the slide game's pause buttons to the running game: continuing resumes it, replaying
 * starts a new one, and going home first asks for confirmation. The visibility of the confirm box
 * is the only state behind that question, and it decides both which key group is active and what
 * the back key does.
 */
#include "slide/SlideHelpUI.h"

#include "engine/Context.h"
#include "engine/scene/Widgets.h"
#include "shell/HelpUI.h"
#include "slide/GamePlaySlideUI.h"
#include "ui/UIManager.h"

namespace tf {

void SlideHelpUI::OnCreated() {
    Bind("Continue", [this] { OnContinue(); });
    Bind("Replay", [this] { OnReplay(); });
    Bind("Home", [this] { OnHome(); });
    Bind("HomeYes", [this] { OnHomeConfirmed(); });
    Bind("HomeNo", [this] { OnHomeCancelled(); });
    if (Node* n = Child(kClickMode))
        if (auto* toggle = n->GetComponent<Toggle>())
            toggle->onValueChanged.Subscribe([](bool on) { HelpUI::StoreClickMode(on); }, this);
    keys_.Attach(node(), {"Panel/Continue", "Panel/Replay", "Panel/Home", kClickMode});
    confirmKeys_.Attach(node(), {"Panel/Confirm/HomeNo", "Panel/Confirm/HomeYes"});
}

void SlideHelpUI::Update(float) {
    if (!isShow || Manager().CurrentScreen() != this) return;
    (Shown(kConfirm) ? confirmKeys_ : keys_).Update();
}

void SlideHelpUI::Refresh() {
    // Hidden on each refresh, so a question left open earlier does not greet the player again.
    Show(kConfirm, false);
    keys_.Reset();
    if (Node* n = Child(kClickMode))
        if (auto* toggle = n->GetComponent<Toggle>())
            toggle->SetIsOn(HelpUI::StoredClickMode() == HelpUI::kOneClick, false);
}

void SlideHelpUI::OnContinue() {
    if (!isShow) return;
    if (GamePlaySlideUI* game = GamePlaySlideUI::Instance()) game->OnResumeClick();
    CloseAndNoOpenPreWind(true);
}

void SlideHelpUI::OnReplay() {
    if (!isShow) return;
    CloseAndNoOpenPreWind(true);
    if (GamePlaySlideUI* game = GamePlaySlideUI::Instance()) game->InitSlideGame();
}

void SlideHelpUI::OnHome() {
    Show(kConfirm, true);
}

void SlideHelpUI::OnHomeCancelled() {
    Show(kConfirm, false);
}

void SlideHelpUI::OnHomeConfirmed() {
    if (!isShow) return;
    // Stops every running tween in the context, not just this popup's, before the main screen is
    // pushed.
    Context::Current().tweens.KillAll();
    Manager().PushScreen(UIScreens::MainScreenUI);
}

// Back answers no to an open question; otherwise it resumes the game like Continue.
bool SlideHelpUI::OnBackKey() {
    if (Shown(kConfirm))
        OnHomeCancelled();
    else
        OnContinue();
    return true;
}

}  // namespace tf
