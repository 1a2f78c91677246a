#pragma once
#include "ui/ShellScreen.h"

namespace tf {

// The free-coins popup: a rewarded video pays coins through the reward dialog. It has no screen id,
// so it is made from its layout under the screen stack the first time it is pushed.
class DialogPopup : public ShellScreen {
  public:
    static constexpr const char* kLayout = "UI/Popups/DialogPopup";
    static constexpr const char* kVideoButton = "Panel/Video";
    static constexpr const char* kMessage = "Panel/Message";

    // Makes the popup once and opens it; nullptr (logged) without a screen stack or a layout.
    static DialogPopup* Push();

    void OnVideo();
    void OnClose();
    // Closing never changes the current screen.
    void CloseAndNoOpenPreWind(bool) override { BaseUI::CloseAndNoOpenPreWind(false); }

  protected:
    void OnCreated() override;
    void Refresh() override;

  private:
    void OnVideoEnd(bool success);
};

}  // namespace tf
