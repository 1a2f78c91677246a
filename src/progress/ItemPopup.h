#pragma once
#include "ui/ShellScreen.h"

namespace tf {

class Text;

// The hammer offer of the grid and hex games: 10 coins arm the hammer for one tap.
class ItemPopup : public ShellScreen {
  public:
    static constexpr int kPrice = 10;
    static constexpr const char* kTotalCoin = "Panel/Balance/TotalCoin";

    Text* TotalCoin = nullptr;

    void OnYes();
    void OnNo();
    // Closing never changes the current screen.
    void CloseAndNoOpenPreWind(bool) override { BaseUI::CloseAndNoOpenPreWind(false); }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    void OnCreated() override;
    void Refresh() override;

  private:
    void ShowBalance();
};

}  // namespace tf
