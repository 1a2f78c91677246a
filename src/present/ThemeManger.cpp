/*
 * Keeps the selected theme and the sprite paths resolved for it. Enable takes the theme from
 * PlayerInfo, and SetThemeById replaces the type, the data and the three paths together so that
 * they stay in step.
 */
#include "present/ThemeManger.h"

#include <spdlog/spdlog.h>

#include <set>

#include "engine/Context.h"
#include "profile/PlayerInfo.h"

namespace tf {

ThemeManger& ThemeManger::Instance() {
    return Context::Current().Get<ThemeManger>();
}

void ThemeManger::Enable() {
    SetThemeById(PlayerInfo::Instance().CurrentTheme());
}

void ThemeManger::SetThemeById(ThemeType type) {
    currentThemeType = type;
    currentTheme = ThemeData::Get(type);
    bgSprite = LoadSprite(kBgFolder + currentTheme.bgSprite);
    bgHomeSprite = LoadSprite(kBgFolder + currentTheme.bgHomeSprite);
    shopSprite = LoadSprite(kShopFolder + currentTheme.shopSprite);
}

std::string ThemeManger::GetShopSpriteById(ThemeType type) const {
    return LoadSprite(kShopFolder + ThemeData::Get(type).shopSprite);
}

std::string ThemeManger::LoadSprite(const std::string& path) {
    if (Context::Current().sprites.Find(path)) return path;
    // Once per path: the services are rebuilt with every main scene.
    static std::set<std::string> reported;
    // insert tells whether the path was new, so a repeated miss is not logged again.
    if (reported.insert(path).second)
        spdlog::warn("theme: no sprite at {}; a plain fill is drawn instead", path);
    // ThemeHelp takes the empty string as a missing sprite and uses "white" instead.
    return "";
}

}  // namespace tf
