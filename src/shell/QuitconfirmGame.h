#pragma once
#include "ui/ShellScreen.h"

namespace tf {

// Asks before leaving the game from the mode list. OK stores the game and quits 0.4 s later.
class QuitconfirmGame : public ShellScreen {
  public:
    static constexpr double kQuitDelay = 0.4;
    void OnOk();
    void OnClose();

  protected:
    void OnCreated() override;
};

}  // namespace tf
