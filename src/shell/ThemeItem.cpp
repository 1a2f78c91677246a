/*
 * Ties a shop row to one theme: ownership and the current theme are read from and written to the
 * player profile, and ThemeManger applies the chosen one.
 */
#include "shell/ThemeItem.h"

#include "present/ThemeManger.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

void ThemeItem::Init(ThemeType theme) {
    const auto& m = ThemeData::Get(theme);
    type = theme;
    unlockType = m.unlockType;
    buyPrice = m.Price;
    isFree = unlockType == ThemeData::UnlockType::free;
    // Setup comes last because it already shows the button state, which depends on type, buyPrice
    // and isFree.
    Setup(ThemeManger::Instance().GetShopSpriteById(theme),
          UIManager::Localize(std::string("ui.theme.") + ThemeTypeName(theme)));
}

bool ThemeItem::Owned() const {
    return PlayerInfo::Instance().GetThemeUnLocked(type);
}

bool ThemeItem::IsCurrent() const {
    return PlayerInfo::Instance().CurrentTheme() == type;
}

void ThemeItem::RecordOwned() {
    PlayerInfo::Instance().SetThemeUnLocked(type);
}

void ThemeItem::MakeCurrent() {
    PlayerInfo::Instance().CurrentTheme(type);
    ThemeManger::Instance().SetThemeById(type);
}

Event<>& ThemeItem::ChangedEvent(PlayerInfo& profile) const {
    return profile.onThemeChanged;
}

}  // namespace tf
