#pragma once
#include "ui/ShellScreen.h"

namespace tf {

// The falling-block pause: continue, replay, home, theme, and the three control layouts.
class PauseUI : public ShellScreen {
  public:
    static constexpr const char* kLayoutToggles[] = {"Panel/Layouts/A", "Panel/Layouts/B", "Panel/Layouts/C"};

    PauseUI() { animatePopup = true; }
    void CloseAndNoOpenPreWind(bool) override { BaseUI::CloseAndNoOpenPreWind(true); }
    // Leaves the pause for the running game (also the back key's action here).
    void OnContinue();

  protected:
    void OnCreated() override;
    void Refresh() override;

  private:
    void OnHome();
    void OnReplay();
    void OnLayout(int operatorType, bool on);
};

}  // namespace tf
