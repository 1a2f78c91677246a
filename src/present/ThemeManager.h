#pragma once

#include "engine/util/Event.h"

namespace tf {

// The light/dark mode of the grid and hex games. One per Context; the choice is stored under
// "isDarkTheme" as 0 for dark and 1 for light.
class ThemeManager {
  public:
    static constexpr const char* kKey = "isDarkTheme";

    static ThemeManager& Instance();
    // The stored choice, whatever has been enabled: handlers and boards read this so that their
    // mode does not depend on which of them starts first.
    static bool StoredIsDark();

    bool isDarkTheme = false;
    Event<bool> OnThemeChangedEvent;

    // Reads the stored mode; a stored light mode is announced, a stored dark one is not.
    void Enable();
    bool IsEnabled() const { return enabled_; }
    void ToggleThemeStatus(bool isDark);

  private:
    bool enabled_ = false;
};

}  // namespace tf
