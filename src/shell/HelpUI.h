#pragma once
#include "ui/ShellScreen.h"

namespace tf {

// The star-pop pause: back to the start, continue, replay and the one-tap click mode.
class HelpUI : public ShellScreen {
  public:
    HelpUI() { animatePopup = true; }

  protected:
    void OnCreated() override;

  private:
    void OnBackToStart();
    void OnContinue();
    void OnReplay();
};

}  // namespace tf
