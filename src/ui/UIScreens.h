/*
 * Declares the ids by which screens and popups are requested, with the lookups from an id to its
 * name, path and kind and from a name back to its id.
 */
#pragma once
#include <optional>
#include <string>

namespace tf {

// Values run from 0 without gaps because they index the table in UIScreens.cpp; a new id needs a
// row at the same position there.
enum class UIScreens : int {
    NONEUI = 0,
    HomeUI = 1,
    MainScreenUI = 2,
    GamePlayUI = 3,
    GamePlayHelpUI = 4,
    GamePlayHexUI = 5,
    GameOverNewUI = 6,
    InGameUI = 7,
    GameOverUI = 8,
    PauseUI = 9,
    ThemeUI = 10,
    BlockUI = 11,
    DialogPopup2 = 12,
    RatePopup = 13,
    MoreGamesPopup = 14,
    DailyRewardPopup = 15,
    SettingsPopup = 16,
    SelectBrixelModelPopup = 17,
    AchievementsPopup = 18,
    TipPopup = 19,
    PauseNewPopup = 20,
    ItemPopup = 21,
    QuitConfirmGamePopup = 22,
    ClassicHelpIntroPopup = 23,
    ClassicHelpIntro2Popup = 24,
    ClassicHelpIntro3Popup = 25,
    QuitConfirmPlayPopup = 26,
    BombModeIntroPopup = 27,
    ColorModeIntroPopup = 28,
    timerModeIntroPopup = 29,
    PlusModeIntroScreen = 30,
    ReviveNewPopup = 31,
    ReviveSlidePopup = 32,
    CoinPopup = 33,
    MessagePopup = 34,
    HelpUI = 35,
    GamePopUI = 36,
    SlideHelpUI = 37,
    GamePlaySlideUI = 38,
};

// One more than the last id, 38. It sizes the table and bounds the range checks and loops over
// ids, so it must grow with the enum.
constexpr int kUIScreensCount = 39;
// The layouts' root folder; screens and popups live in its "UI/Screens/" and "UI/Popups/".
constexpr const char* kLayoutRoot = "";

// An id out of range gives "NONEUI".
const char* ScreenName(UIScreens id);
// An unknown name gives nullopt, while "NONEUI" is a valid name and gives that id.
std::optional<UIScreens> ScreenFromName(const std::string& name);
// The id's description: the layout resource path ("NONE" for NONEUI).
std::string ScreenPath(UIScreens id);
bool IsPopupId(UIScreens id);

}  // namespace tf
