#pragma once
#include "ui/ShellScreen.h"

namespace tf {

// The daily reward: once a day, closing it pays 20 coins through the counter's count-up.
class DailyRewardPopup : public ShellScreen {
  public:
    static constexpr int kReward = 20;

    void OnClose();
    // Closing never changes the current screen.
    void CloseAndNoOpenPreWind(bool) override { BaseUI::CloseAndNoOpenPreWind(false); }
    // The back key closes it the one way it closes while it shows: collecting.
    bool OnBackKey() override;

  protected:
    void OnCreated() override;
};

}  // namespace tf
