#pragma once
#include <functional>
#include <string>

#include "core/GameMode.h"
#include "ui/BaseUI.h"

namespace tf {

class UIManager;

// The introductions of the square-grid modes (ClassicHelpIntroPopup, ClassicHelpIntro2Popup,
// ClassicHelpIntro3Popup, PlusModeIntroScreen, timerModeIntroPopup, BombModeIntroPopup,
// ColorModeIntroPopup): a looping picture of the mode and the buttons that lead into its game or,
// for classic, into the tutorial. Each popup binds the handlers its layout has buttons for.
class IntroAndHelpScreen : public BaseUI {
  public:
    void UpdateUI() override;
    // Backing out of an introduction that lay over nothing brings the mode list back.
    void CloseAndNoOpenPreWind(bool isSetCurrent) override;

    void OnOkClick();
    void OnTutorialClick();
    void OnClickSkip();
    void OnhelpComplete();
    void OnBombModeIntroScreen();
    void OnPlusModeIntroScreen();
    void OnTimerModeIntroScreen();
    void OnColorModeIntroScreen();

    // Next frame, when the current screen is hidden (a back key closed the last thing shown), the
    // mode list opens again.
    static void ShowModeListIfNothingShown();

  private:
    static void Click();
    // Plus, timer and color: the stored game of the mode is resumed.
    void StartStoredMode(GameMode mode);
    // The tray reset of the named game screen (its own tray, not the first screen's).
    static void ResetTrayOf(UIScreens screen);
    void BindIfPresent(const std::string& action, std::function<void()> fn);
    bool bound_ = false;
};

}  // namespace tf
