#pragma once
#include "engine/scene/Node.h"

namespace tf {

class Button;
class BaseUI;
class UIManager;

// Keyboard use of the current screen: the arrow keys move a visible focus between its buttons (the
// nearest one in that direction), Enter or Space presses the focused one. Only screens that ask for
// it (popups, the mode list; see BaseUI::UsesKeyFocus) are served, so a game that reads the arrows
// itself keeps them. A pointer press hides the focus again.
class KeyFocus : public Component {
  public:
    static constexpr float kRingPadding = 8;

    // The manager's KeyFocus, made on first use.
    static KeyFocus& Of(UIManager& manager);

    Button* Focused() const;
    // Moves the focus as an arrow key would (dx, dy in -1..1, y up); true when something is focused.
    bool Move(int dx, int dy);
    // Presses the focused button; false when none is focused.
    bool Press();

    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }

  private:
    BaseUI* Screen() const;
    void Focus(Button* button);
    void PlaceRing();
    Node* Ring();

    NodeHandle focused_, screen_, ring_;
};

}  // namespace tf
