#pragma once
#include "ui/ShellScreen.h"

namespace tf {

class Text;

// The reward dialog: shows "+n" and pays n coins when its button collects them.
class DialogPopup2 : public ShellScreen {
  public:
    static constexpr const char* kCoinText = "Panel/Amount";

    int Coin = 20;
    Text* coinText = nullptr;

    void SetCoin(int n);
    // The dialog's close button: the counter counts up, the coins are paid, the dialog closes.
    void OnCollect();
    void OnDestroy() override;
    // Closing never changes the current screen.
    void CloseAndNoOpenPreWind(bool) override { BaseUI::CloseAndNoOpenPreWind(false); }

  protected:
    void OnCreated() override;
    void Refresh() override;

  private:
    void ShowCoin();
};

}  // namespace tf
