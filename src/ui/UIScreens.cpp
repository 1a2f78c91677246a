/*
 * Translates screen ids to names, layout paths and the popup flag through one table indexed by the
 * id's integer value. Range checks guard the lookups, so an id cast from an arbitrary integer does
 * not read outside the table.
 */
#include "ui/UIScreens.h"

#include <array>

namespace tf {

namespace {
struct Entry {
    const char* name;
    bool popup;
};
// Rows must stand in enum order, since nothing else ties a row to its id. The flag, not the name,
// decides what is a popup: PlusModeIntroScreen is one and GamePopUI is not.
constexpr std::array<Entry, kUIScreensCount> kScreens = {{
    {"NONEUI", false},
    {"HomeUI", false},
    {"MainScreenUI", false},
    {"GamePlayUI", false},
    {"GamePlayHelpUI", false},
    {"GamePlayHexUI", false},
    {"GameOverNewUI", false},
    {"InGameUI", false},
    {"GameOverUI", false},
    {"PauseUI", false},
    {"ThemeUI", false},
    {"BlockUI", false},
    {"DialogPopup2", true},
    {"RatePopup", true},
    {"MoreGamesPopup", true},
    {"DailyRewardPopup", true},
    {"SettingsPopup", true},
    {"SelectBrixelModelPopup", true},
    {"AchievementsPopup", true},
    {"TipPopup", true},
    {"PauseNewPopup", true},
    {"ItemPopup", true},
    {"QuitConfirmGamePopup", true},
    {"ClassicHelpIntroPopup", true},
    {"ClassicHelpIntro2Popup", true},
    {"ClassicHelpIntro3Popup", true},
    {"QuitConfirmPlayPopup", true},
    {"BombModeIntroPopup", true},
    {"ColorModeIntroPopup", true},
    {"timerModeIntroPopup", true},
    {"PlusModeIntroScreen", true},
    {"ReviveNewPopup", true},
    {"ReviveSlidePopup", true},
    {"CoinPopup", true},
    {"MessagePopup", true},
    {"HelpUI", false},
    {"GamePopUI", false},
    {"SlideHelpUI", false},
    {"GamePlaySlideUI", false},
}};
}  // namespace

const char* ScreenName(UIScreens id) {
    int i = static_cast<int>(id);
    return i >= 0 && i < kUIScreensCount ? kScreens[i].name : "NONEUI";
}

// Linear, case-sensitive search, so timerModeIntroPopup needs its small t.
std::optional<UIScreens> ScreenFromName(const std::string& name) {
    for (int i = 0; i < kUIScreensCount; ++i)
        if (name == kScreens[i].name) return static_cast<UIScreens>(i);
    return std::nullopt;
}

// CoinPopup is row 33 with the popup flag set, so its path is the root followed by
// UI/Popups/CoinPopup. An id out of range yields just the fallback name.
std::string ScreenPath(UIScreens id) {
    if (id == UIScreens::NONEUI) return "NONE";
    int i = static_cast<int>(id);
    if (i < 0 || i >= kUIScreensCount) return ScreenName(id);
    return std::string(kLayoutRoot) + (kScreens[i].popup ? "UI/Popups/" : "UI/Screens/") + kScreens[i].name;
}

bool IsPopupId(UIScreens id) {
    int i = static_cast<int>(id);
    return i >= 0 && i < kUIScreensCount && kScreens[i].popup;
}

}  // namespace tf
