#pragma once
#include "engine/scene/Node.h"

namespace tf {

class BaseUI;
class UIManager;

// The back key by current screen. It sits before the game controller in the main scene, so on each
// press the screen table acts first and the controller's window stack second; a window the
// controller spawned over the screens is closed alone (its close blocks the controller's own pass).
class ShellBackKey : public Component {
  public:
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }
    // One press: the click, then the action of the current screen.
    static void OnBackKey();

  private:
    // The front-most open screen that is shown; nullptr when the window shows none.
    static BaseUI* FrontScreen(UIManager& ui);
    // True when the press closed a window the game controller spawned.
    static bool CloseControllerWindow();
    static void Handle(UIManager& ui, BaseUI& current);
};

}  // namespace tf
