/*
 * Keeps the light/dark choice in the preferences and announces it through an event.
 * ToggleThemeStatus stores the mode before raising, so a subscriber that calls StoredIsDark gets
 * the new value.
 */
#include "present/ThemeManager.h"

#include "engine/Context.h"

namespace tf {

ThemeManager& ThemeManager::Instance() {
    return Context::Current().Get<ThemeManager>();
}

bool ThemeManager::StoredIsDark() {
    // An unset key reads as 1, which means light.
    return Context::Current().prefs().GetInt(kKey, 1) == 0;
}

void ThemeManager::Enable() {
    enabled_ = true;
    int stored = Context::Current().prefs().GetInt(kKey, isDarkTheme ? 0 : 1);
    isDarkTheme = stored == 0;
    if (stored != 0) OnThemeChangedEvent.Raise(false);
}

void ThemeManager::ToggleThemeStatus(bool isDark) {
    isDarkTheme = isDark;
    Context::Current().prefs().SetInt(kKey, isDark ? 0 : 1);
    OnThemeChangedEvent.Raise(isDark);
}

}  // namespace tf
