#include "shell/MainScreen.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "present/LocalizationManager.h"
#include "profile/DataConfigManager.h"
#include "profile/PlayerInfo.h"
#include "services/AdsManager.h"
#include "services/SocialManager.h"
#include "shell/ShellHooks.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

constexpr const char* kBottomButtons[] = {"BottomBar/Achievements", "BottomBar/Leaderboard",
                                          "BottomBar/Share", "BottomBar/Rate", "BottomBar/MoreGames"};
// Wide enough for the labels, narrow enough that five buttons keep out of the outer 24 units.
constexpr float kBottomSpacingMax = 160, kBottomSpan = 576;

// The rows share the height between the bars: taller on tall phones, never below a thumb.
constexpr float kTopBar = 112, kBottomBar = 166, kListMargin = 16, kRowGap = 8;
constexpr float kRowMin = 88, kRowMax = 116, kIconInset = 20, kIconLeft = 12;

struct LockedMode {
    const char* name;
    GameMode mode;
};
constexpr LockedMode kLockedModes[] = {{"plus", GameMode::plus},
                                       {"timer", GameMode::timer},
                                       {"bomb", GameMode::bomb},
                                       {"pop", GameMode::pop},
                                       {"color", GameMode::color}};

GameDataManager& SavedGame() {
    return GameDataManager::Instance();
}

}  // namespace

void MainScreen::OnCreated() {
    achievementsRedDot = Child("BottomBar/Achievements/RedDot");
    newPopRedDot = Child("Modes/pop/NewDot");
    Bind("classic", [this] { OnClassic(); });
    Bind("timer", [this] { OnTimer(); });
    Bind("plus", [this] { OnPlus(); });
    Bind("bomb", [this] { OnBomb(); });
    Bind("color", [this] { OnColor(); });
    Bind("hexa", [this] { OnHexa(); });
    Bind("slide", [this] { OnSlide(); });
    Bind("pop", [this] { OnPop(); });
    Bind("tetris", [this] { OnTetris(); });
    Bind("jigsaw", [this] { OnJigsaw(); });
    Bind("Achievements", [this] { OnAchievements(); });
    Bind("Settings", [this] { OnSettings(); });
    Bind("MoreGames", [this] { OnMoreGames(); });
    Bind("Rate", [this] { OnRate(); });
    Bind("Leaderboard", [this] { OnLeaderboard(); });
    Bind("Share", [this] { OnShare(); });
    BindIfPresent("Menu", [this] { OnMenuClick(); });
    AdsManager::Instance().ShowBanner();
    ApplyConfiguration();
}

void MainScreen::ApplyConfiguration() {
    auto& config = DataConfigManager::Instance();
    Show("BottomBar/MoreGames", PlayerInfo::Instance().PlayTimes() >= 3 && config.ShowMoreGames());
    Show("BottomBar/Rate", config.ShowRate());
    Show("BottomBar/Leaderboard", config.ShowLeadboard());
    Show("BottomBar/Share", config.ShowShare());
    ArrangeBottomBar();
}

// The buttons that are shown sit side by side, centred, so a hidden one leaves no gap.
void MainScreen::ArrangeBottomBar() {
    std::vector<Node*> shown;
    for (const char* path : kBottomButtons)
        if (Node* n = Child(path); n && n->ActiveSelf()) shown.push_back(n);
    if (shown.empty()) return;
    float gaps = static_cast<float>(shown.size() - 1);
    float spacing = gaps > 0 ? std::min(kBottomSpacingMax, kBottomSpan / gaps) : 0;
    float x = -spacing * gaps / 2;
    for (Node* n : shown) {
        n->anchoredPosition.x = x;
        x += spacing;
    }
}

void MainScreen::LayoutModes() {
    Node* modes = Child("Modes");
    float height = node().Size().y;
    if (!modes || height == laidOutHeight_) return;
    laidOutHeight_ = height;
    const auto& rows = modes->Children();
    auto count = static_cast<float>(rows.size());
    if (count == 0) return;
    float available = height - kTopBar - kBottomBar - 2 * kListMargin;
    float row = std::clamp((available - (count - 1) * kRowGap) / count, kRowMin, kRowMax);
    float total = count * row + (count - 1) * kRowGap;
    modes->SetSize({modes->Size().x, total});
    modes->anchoredPosition.y = (kBottomBar - kTopBar) / 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        Node* r = rows[i].get();
        r->SetSize({r->Size().x, row});
        r->anchoredPosition.y = total / 2 - row / 2 - static_cast<float>(i) * (row + kRowGap);
        float side = row - kIconInset;
        if (Node* icon = r->Find("Icon")) {
            icon->SetSize({side, side});
            icon->anchoredPosition.x = kIconLeft + side / 2;
        }
        for (const char* label : {"Name", "Desc"})
            if (Node* n = r->Find(label)) n->anchoredPosition.x = kIconLeft + side + kIconInset;
    }
}

void MainScreen::Update(float) {
    LayoutModes();
}

void MainScreen::OnEnable() {
    BaseUI::OnEnable();
    if (GameController::GamePlayMode() != GameMode::timer || !Context::HasCurrent()) return;
    if (auto* saved = Context::Current().Find<GameDataManager>())
        if (auto* grid = saved->Screen(GameDataManager::ScreenKind::SquareGrid)) grid->TogglePauseGame(true);
}

void MainScreen::Refresh() {
    LayoutModes();
    Manager().SetCoinObj(true);
    auto& hooks = ShellHooks::Get();
    bool rewardWaiting = hooks.achievementRewardWaiting && hooks.achievementRewardWaiting();
    if (achievementsRedDot) achievementsRedDot->SetActive(rewardWaiting);
    if (newPopRedDot) newPopRedDot->SetActive(false);
    auto& saved = SavedGame();
    if (!saved.rateOfferCheck) saved.rateOfferCheck = &MainScreen::RateOffer;
    saved.ShowContent();
}

bool MainScreen::ShouldOfferRate() {
    auto& profile = PlayerInfo::Instance();
    if (!DataConfigManager::Instance().ShowRate()) return false;
    bool regular =
        (profile.ClassicPlayedBefore() > 0 && profile.PopPlayedBefore() > 0) || profile.PlayTimes() > 9;
    if (!regular) return false;
    if (Context::Current().prefs().GetInt("HasReviewedApp", 0) != 0) return false;
    if (profile.Ratetimes() != 0) return false;
    return !profile.HasShownRatePopupToday();
}

void MainScreen::RateOffer() {
    if (!ShouldOfferRate()) return;
    if (UIManager* ui = UIManager::Find()) ui->PushPopup(UIScreens::RatePopup);
    PlayerInfo::Instance().HasShownRatePopupToday(true);
}

bool MainScreen::IntroAvailable(UIScreens intro) {
    if (Manager().Get(intro)) return true;
    spdlog::warn("MainScreen: {} is not available; staying on the mode list", ScreenName(intro));
    return false;
}

void MainScreen::OnClassic() {
    Click();
    Music(AudioType::BgMusic7, 0.5f);
    auto& profile = PlayerInfo::Instance();
    if (profile.ClassicPlayedBefore() != 0) {
        Manager().PushPopup(UIScreens::SelectBrixelModelPopup);
        return;
    }
    if (!IntroAvailable(UIScreens::ClassicHelpIntroPopup)) return;
    CloseAndNoOpenPreWind(true);
    SavedGame().ResetGameData();
    Manager().PushPopup(UIScreens::ClassicHelpIntroPopup);
    Manager().SetCoinObj(false);
}

void MainScreen::OnTimer() {
    Click();
    Music(AudioType::BgMusic7, 0.5f);
    GameController::GamePlayMode(GameMode::timer);
    auto& profile = PlayerInfo::Instance();
    if (profile.TimerPlayedBefore() != 0) {
        SavedGame().CheckForLastStatus();
        Manager().PushScreen(UIScreens::GamePlayUI);
        return;
    }
    if (!IntroAvailable(UIScreens::timerModeIntroPopup)) return;
    SavedGame().ResetGameData();
    profile.TimerPlayedBefore(1);
    CloseAndNoOpenPreWind(true);
    Manager().PushPopup(UIScreens::timerModeIntroPopup);
}

void MainScreen::OnPlus() {
    Click();
    Music(AudioType::BgMusic7, 0.5f);
    GameController::GamePlayMode(GameMode::plus);
    auto& profile = PlayerInfo::Instance();
    if (profile.PlusPlayedBefore() != 0) {
        SavedGame().CheckForLastStatus();
        Manager().PushScreen(UIScreens::GamePlayUI);
        return;
    }
    if (!IntroAvailable(UIScreens::PlusModeIntroScreen)) return;
    profile.PlusPlayedBefore(1);
    CloseAndNoOpenPreWind(true);
    Manager().PushPopup(UIScreens::PlusModeIntroScreen);
}

void MainScreen::OnBomb() {
    Click();
    Music(AudioType::BgMusic7, 0.5f);
    GameController::GamePlayMode(GameMode::bomb);
    auto& profile = PlayerInfo::Instance();
    if (profile.BombPlayedBefore() != 0) {
        SavedGame().CheckForLastStatus();
        Manager().PushScreen(UIScreens::GamePlayUI);
        return;
    }
    if (!IntroAvailable(UIScreens::BombModeIntroPopup)) return;
    profile.BombPlayedBefore(1);
    CloseAndNoOpenPreWind(true);
    Manager().PushPopup(UIScreens::BombModeIntroPopup);
}

void MainScreen::OnColor() {
    Click();
    Music(AudioType::BgMusic7, 0.5f);
    GameController::GamePlayMode(GameMode::color);
    auto& profile = PlayerInfo::Instance();
    if (profile.ColorPlayedBefore() != 0) {
        SavedGame().CheckForLastStatus();
        Manager().PushScreen(UIScreens::GamePlayUI);
        return;
    }
    if (!IntroAvailable(UIScreens::ColorModeIntroPopup)) return;
    profile.ColorPlayedBefore(1);
    profile.ClassicPlayedBefore(1);
    CloseAndNoOpenPreWind(true);
    Manager().PushPopup(UIScreens::ColorModeIntroPopup);
}

void MainScreen::OnHexa() {
    Click();
    Music(AudioType::BgMusic7, 0.5f);
    GameController::GamePlayMode(GameMode::hexa);
    SavedGame().CheckForLastStatus();
    Manager().PushScreen(UIScreens::GamePlayHexUI);
    auto& profile = PlayerInfo::Instance();
    profile.HexPlayedBefore(profile.HexPlayedBefore() + 1);
}

void MainScreen::OnSlide() {
    Click();
    Music(AudioType::BgMusic, 0.4f);
    GameController::GamePlayMode(GameMode::slide);
    SavedGame().CheckForLastStatus();
    Manager().PushScreen(UIScreens::GamePlaySlideUI);
}

void MainScreen::OnPop() {
    Click();
    Music(AudioType::BgMusic3, 0.5f);
    GameController::GamePlayMode(GameMode::pop);
    if (newPopRedDot) newPopRedDot->SetActive(false);
    Manager().PushScreen(UIScreens::GamePopUI);
    ShellHooks::Call(ShellHooks::Get().startPopGame, "the star-pop game");
}

void MainScreen::OnTetris() {
    Click();
    Music(AudioType::BgMusic6, 0.5f);
    GameController::GamePlayMode(GameMode::tetris);
    Manager().PushScreen(UIScreens::InGameUI);
}

void MainScreen::OnJigsaw() {
    Click();
    Music(AudioType::BgMusic4, 0.5f);
    // The jigsaw game lives in scenes of its own; an unregistered scene is logged by the loader.
    Context::Current().scenes.LoadAsync("SelectWorld");
}

void MainScreen::OnAchievements() {
    Click();
    Manager().PushPopup(UIScreens::AchievementsPopup);
}

void MainScreen::OnSettings() {
    Manager().PushPopup(UIScreens::SettingsPopup);
}

void MainScreen::OnMoreGames() {
    Click();
    Context::Current().platform.OpenURL(DataConfigManager::Instance().MoreGames());
}

void MainScreen::OnRate() {
    Click();
    Context::Current().platform.OpenURL(DataConfigManager::Instance().RatGames());
}

void MainScreen::OnLeaderboard() {
    Click();
    SocialManager::Instance().ShowLeaderboardsUI();
}

void MainScreen::OnShare() {
    Click();
    auto& hooks = ShellHooks::Get();
    std::string text = LocalizationManager::Instance().GetTextByKey("ShareTip2");
    if (hooks.shareText)
        hooks.shareText(text);
    else
        spdlog::info("shell: sharing is not available yet ({})", text);
}

void MainScreen::OnMenuClick() {
    if (!Context::Current().input.AcceptGate(1.0)) return;
    Click();
    if (GameController* controller = GameController::Find()) controller->PushWindow(nodePtr());
}

void MainScreen::UpdateGameModelUnlock(Button* button, GameMode mode, Node* overlay, Text* text) {
    bool unlocked = PlayerInfo::Instance().IsUnlockModel(mode);
    if (button) button->interactable = unlocked;
    if (overlay) overlay->SetActive(!unlocked);
    if (unlocked || !text) return;
    auto& loc = LocalizationManager::Instance();
    std::string format =
        LocalizationManager::ReplaceEscapedLineBreaks(loc.GetTextByKey("MainScreen.UnlockLevel"));
    text->text = LocalizationManager::FormatText(format, {std::to_string(ModeValue(mode))});
}

void MainScreen::CheckGameModelUnlcok() {
    for (const auto& m : kLockedModes) {
        std::string row = std::string("Modes/") + m.name;
        Node* rowNode = Child(row);
        Node* lock = Child(row + "/Lock");
        Node* label = Child(row + "/Lock/LockText");
        UpdateGameModelUnlock(rowNode ? rowNode->GetComponent<Button>() : nullptr, m.mode, lock,
                              label ? label->GetComponent<Text>() : nullptr);
    }
}

}  // namespace tf
