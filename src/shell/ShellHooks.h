#pragma once
#include <functional>
#include <string>

namespace tf {

// What services that are not games hand the shell once they exist (games answer through their
// GameModule). An unset hook is logged and skipped.
struct ShellHooks {
    // Achievements: a reward waits to be claimed.
    std::function<bool()> achievementRewardWaiting;
    // The platform's achievements list.
    std::function<void()> showAchievementsUI;
    // Widgets of the theme-following start screen (HomeUI) that follow the theme.
    std::function<void()> refreshThemeWidgets;

    static ShellHooks& Get();

    // Runs `hook` when set; otherwise logs that `what` is not available yet.
    static void Call(const std::function<void()>& hook, const char* what);
};

}  // namespace tf
