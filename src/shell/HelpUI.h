#pragma once
#include "ui/ShellScreen.h"

namespace tf {

// The star-pop pause: back to the start, continue, replay and the one-tap click mode.
class HelpUI : public ShellScreen {
  public:
    HelpUI() { animatePopup = true; }

    // The star-pop click mode is a stored setting the pop game reads when it handles a tap:
    // 0 one tap pops (oneClick), 1 the first tap highlights and the second pops (twoClick).
    static constexpr const char* kClickModeKey = "PopClickMode";
    static constexpr int kOneClick = 0;
    static constexpr int kTwoClick = 1;
    // A click-mode toggle changed (this pause and the slide help screen's): on stores oneClick.
    static void StoreClickMode(bool toggleOn);
    static int StoredClickMode();

  protected:
    void OnCreated() override;
    void Refresh() override;

  private:
    void OnBackToStart();
    void OnContinue();
    void OnReplay();
};

}  // namespace tf
