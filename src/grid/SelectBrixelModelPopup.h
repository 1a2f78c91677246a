#pragma once
#include "core/GameMode.h"
#include "ui/BaseUI.h"

namespace tf {

// The mode-selection popup of the square-grid games (UIScreens SelectBrixelModelPopup): classic,
// timer, plus and bomb. A mode played before resumes its stored game; the first time opens the
// mode's introduction instead.
class SelectBrixelModelPopup : public BaseUI {
  public:
    void UpdateUI() override;

    void OnClassic();
    void OnTimer();
    void OnPlus();
    void OnBomb();
    void OnClose();

  private:
    // The shared start of every mode button: the click and the music.
    static void ButtonFeedback();
    // Played before: the stored game of `mode` (or a fresh one) in the game screen.
    void StartMode(GameMode mode);
    void OpenIntro(UIScreens intro);
    bool bound_ = false;
};

}  // namespace tf
