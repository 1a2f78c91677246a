#pragma once
#include "ui/ShellScreen.h"

namespace tf {

class UIManager;

// Rate-from-help: offers the rating link. It has no screen id; whoever wants it builds it from its
// layout under the screen stack. Nothing opens it yet.
class LevelHelpPopup : public ShellScreen {
  public:
    static constexpr const char* kLayout = "UI/Popups/LevelHelpPopup";
    // Builds the popup hidden under the manager; nullptr (logged) without its layout.
    static LevelHelpPopup* Build(UIManager& manager);

    // Closing never changes the current screen.
    void CloseAndNoOpenPreWind(bool) override { BaseUI::CloseAndNoOpenPreWind(false); }

  protected:
    void OnCreated() override;

  private:
    void OnRate();
};

}  // namespace tf
