#pragma once
#include "slide/SlideKeyFocus.h"
#include "ui/ShellScreen.h"

namespace tf {

// The slide pause: continue, replay, home after a confirmation, and the star-pop click mode (the
// setting the star-pop pause writes too: on pops a group with one tap).
class SlideHelpUI : public ShellScreen {
  public:
    static constexpr const char* kConfirm = "Panel/Confirm";
    static constexpr const char* kClickMode = "Panel/ClickMode/Switch";

    SlideHelpUI() { animatePopup = true; }

    void OnContinue();
    void OnReplay();
    // Home asks first: leaving ends the game.
    void OnHome();
    void OnHomeConfirmed();
    void OnHomeCancelled();

    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }

  protected:
    void OnCreated() override;
    void Refresh() override;
    // Back continues the game (or, while the confirmation shows, keeps the player in it).
    bool OnBackKey() override;

  private:
    SlideKeyFocus keys_, confirmKeys_;
};

}  // namespace tf
