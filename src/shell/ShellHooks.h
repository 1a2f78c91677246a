#pragma once
#include <functional>
#include <string>

namespace tf {

// What the games and later services hand the shell once they exist. The shell opens their screens by
// id; for what happens inside a game it calls these. An unset hook is logged and skipped.
struct ShellHooks {
    // Falling-block game (time scale 0 while paused).
    std::function<bool()> fallingGameExists;
    std::function<void(bool paused)> pauseFallingGame;
    std::function<void()> restartFallingGame;
    // Square-grid and hex trays.
    std::function<void()> resetGridTray;
    std::function<void()> resetHexTray;
    // Star-pop game.
    std::function<void()> startPopGame;
    std::function<void()> popPauseButton;
    std::function<void()> restartPopGame;
    std::function<void()> clearPopPause;
    std::function<void(bool oneTap)> setPopClickMode;
    // Achievements: a reward waits to be claimed.
    std::function<bool()> achievementRewardWaiting;
    // Sharing: a text without an image, and the screenshot share of the settings.
    std::function<void(const std::string& text)> shareText;
    std::function<void()> shareScreenshot;
    // The platform's achievements list.
    std::function<void()> showAchievementsUI;
    // Widgets of the falling-block start screen that follow the theme.
    std::function<void()> refreshThemeWidgets;

    static ShellHooks& Get();

    // Runs `hook` when set; otherwise logs that `what` is not available yet.
    static void Call(const std::function<void()>& hook, const char* what);
};

}  // namespace tf
