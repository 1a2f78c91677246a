#pragma once
#include "ui/ShellScreen.h"

namespace tf {

// The pause of the square-grid and hex games: resume, restart, home. Opening stores the game.
class PauseNewPopup : public ShellScreen {
  public:
    // Closing always hands the current screen back to the game under it.
    void CloseAndNoOpenPreWind(bool) override { BaseUI::CloseAndNoOpenPreWind(true); }
    void OnResume();

  protected:
    void OnCreated() override;
    void Refresh() override;

  private:
    void OnHome();
    void OnRestart();
};

}  // namespace tf
