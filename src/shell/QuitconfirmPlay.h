#pragma once
#include "ui/ShellScreen.h"

namespace tf {

// Asks before leaving a running game. While it shows, a grid game is paused.
class QuitconfirmPlay : public ShellScreen {
  public:
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void OnCreated() override;

  private:
    void OnClose();
};

}  // namespace tf
