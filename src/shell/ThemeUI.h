#pragma once
#include "shell/ShopUI.h"

namespace tf {

// The theme shop: one row per offered theme.
class ThemeUI : public ShopUI {
  public:
    // Where back leads when the shop was opened from the start screen; NONEUI otherwise.
    UIScreens returnTo = UIScreens::NONEUI;

    // Opens the shop so that back returns to `from` (the start screen).
    static void OpenFrom(UIScreens from);
    void OnBack() override;

  protected:
    void OnCreated() override;
};

}  // namespace tf
