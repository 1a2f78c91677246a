/*
 * Runs the mode list: it binds a button per mode, fits the rows and the bottom bar to the space
 * there is, and opens the chosen game or a message when that game has no module. OnCreated binds
 * and configures once, Refresh updates the red dots and coin display whenever the screen is
 * refreshed, and Update follows height changes. The rating offer is a static function handed to
 * GameDataManager, so it looks the screen up again when it runs.
 */
#include "shell/MainScreen.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "core/CurrentGame.h"
#include "core/GameController.h"
#include "progress/LeaderBoardButton.h"
#include "progress/ShareButton.h"
#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "present/LocalizationManager.h"
#include "profile/DataConfigManager.h"
#include "profile/PlayerInfo.h"
#include "services/AdsManager.h"
#include "services/SocialManager.h"
#include "shell/MessagePopup.h"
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

// Pairs a row's name under "Modes" with the mode whose unlock state decides its lock.
struct LockedMode {
    const char* name;
    GameMode mode;
};
constexpr LockedMode kLockedModes[] = {{"plus", GameMode::plus},
                                       {"timer", GameMode::timer},
                                       {"bomb", GameMode::bomb},
                                       {"pop", GameMode::pop},
                                       {"color", GameMode::color}};

// Each button is named after its mode.
constexpr GameMode kModeButtons[] = {GameMode::classic, GameMode::timer, GameMode::plus,  GameMode::bomb,
                                     GameMode::color,   GameMode::hexa,  GameMode::slide, GameMode::pop,
                                     GameMode::tetris,  GameMode::jigsaw};

GameDataManager& SavedGame() {
    return GameDataManager::Instance();
}

}  // namespace

void MainScreen::OnCreated() {
    achievementsRedDot = Child("BottomBar/Achievements/RedDot");
    newPopRedDot = Child("Modes/pop/NewDot");
    for (GameMode mode : kModeButtons) Bind(ModeName(mode), [this, mode] { OnMode(mode); });
    Bind("Achievements", [this] { OnAchievements(); });
    Bind("Settings", [this] { OnSettings(); });
    Bind("MoreGames", [this] { OnMoreGames(); });
    Bind("Rate", [this] { OnRate(); });
    if (Node* n = Child("BottomBar/Leaderboard")) {
        leaderboardButton_ = n->AddComponent<LeaderBoardButton>();
        // Set before Refresh() so that the button already has its dot to update; the share button
        // below follows the same order.
        leaderboardButton_->rewardObj = n->Find("RedDot");
        leaderboardButton_->Refresh();
    }
    if (Node* n = Child("BottomBar/Share")) {
        shareButton_ = n->AddComponent<ShareButton>();
        shareButton_->rewardObj = n->Find("RedDot");
        shareButton_->Refresh();
    }
    Bind("Leaderboard", [this] { OnLeaderboard(); });
    Bind("Share", [this] { OnShare(); });
    BindIfPresent("Menu", [this] { OnMenuClick(); });
    AdsManager::Instance().ShowBanner();
    ApplyConfiguration();
}

// Sets the visibility of the configured buttons first and arranges the bar last, because the
// arrangement reads those flags. "More games" also waits until the player has played three times.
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
    // ActiveSelf looks at a button's own flag, so the result is the same while the screen around
    // it is hidden.
    std::vector<Node*> shown;
    for (const char* path : kBottomButtons)
        if (Node* n = Child(path); n && n->ActiveSelf()) shown.push_back(n);
    if (shown.empty()) return;
    float gaps = static_cast<float>(shown.size() - 1);
    // Five buttons have four gaps: 576 / 4 = 144, so they sit at -288, -144, 0, 144 and 288. Three
    // would get 288, which the cap cuts to 160, giving -160, 0 and 160. A single button has no gap
    // to divide by and stays at 0.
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
    // Update calls this every frame, so the work is done only when the height differs from the
    // last one laid out.
    if (!modes || height == laidOutHeight_) return;
    laidOutHeight_ = height;
    const auto& rows = modes->Children();
    auto count = static_cast<float>(rows.size());
    if (count == 0) return;
    float available = height - kTopBar - kBottomBar - 2 * kListMargin;
    // With ten rows and a height of 1280, 970 units are available; less nine gaps of 8 that leaves
    // 898, or 89.8 a row. At a height of 1200 the share would be 81.8, so the minimum of 88
    // applies and the list grows past the available space.
    float row = std::clamp((available - (count - 1) * kRowGap) / count, kRowMin, kRowMax);
    float total = count * row + (count - 1) * kRowGap;
    modes->SetSize({modes->Size().x, total});
    // The bottom bar is taller than the top one, so the middle of the space between them lies (166
    // - 112) / 2 = 27 units above the screen's centre.
    modes->anchoredPosition.y = (kBottomBar - kTopBar) / 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        Node* r = rows[i].get();
        r->SetSize({r->Size().x, row});
        // Rows are placed by their centres from the top down. With rows of 89.8 and a total of 970
        // the first sits at 440.1 and the next 97.8 lower, at 342.3.
        r->anchoredPosition.y = total / 2 - row / 2 - static_cast<float>(i) * (row + kRowGap);
        // The icon is a square 20 units smaller than the row, and the labels start 20 units to its
        // right. A row of 89.8 gives a side of 69.8, an icon centre at 46.9 and labels at 101.8.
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
    // A game left for the mode list stays frozen under it.
    if (Context::HasCurrent()) CurrentGame::Pause(true);
}

void MainScreen::Refresh() {
    LayoutModes();
    Manager().SetCoinObj(true);
    auto& hooks = ShellHooks::Get();
    // A hook that was not wired counts as no reward waiting.
    bool rewardWaiting = hooks.achievementRewardWaiting && hooks.achievementRewardWaiting();
    if (achievementsRedDot) achievementsRedDot->SetActive(rewardWaiting);
    if (newPopRedDot) newPopRedDot->SetActive(false);
    auto& saved = SavedGame();
    // Set only when empty, so a check installed elsewhere is kept, and done before ShowContent()
    // so that the check is in place by then.
    if (!saved.rateOfferCheck) saved.rateOfferCheck = &MainScreen::RateOffer;
    saved.ShowContent();
}

// Combines the configuration, the player's experience and earlier ratings. Having played both
// classic and pop is enough; otherwise it takes at least ten plays, so nine plays of classic alone
// give no offer. A recorded review, an earlier visit to the rating link or an offer already shown
// today rules it out.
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
    // Asked again at this moment, because the player may have rated or left since the check was
    // installed.
    if (!ShouldOfferRate()) return;
    UIManager* ui = UIManager::Find();
    if (!ui) return;
    // The offer is the mode list's: a list closed before the delay ran out (a first start's
    // introduction closes it) gets none, or the offer would stand alone and its close leave nothing.
    BaseUI* list = ui->Existing(UIScreens::MainScreenUI);
    if (!list || !list->isShow || !list->node().ActiveInHierarchy()) return;
    ui->PushPopup(UIScreens::RatePopup);
    // The once-a-day marker only counts an offer the player actually saw.
    BaseUI* rate = ui->Existing(UIScreens::RatePopup);
    if (rate && rate->isShow) PlayerInfo::Instance().HasShownRatePopupToday(true);
}

// A mode without a module ends at the message, before GamePlayMode, so the controller is not told
// of a mode that cannot open. Otherwise the row's "new" dot goes out and the controller is told
// before the game opens.
void MainScreen::OnMode(GameMode mode) {
    Click();
    GameModule* game = Modules().For(mode);
    if (!game) {
        ShowComingSoon(mode);
        return;
    }
    if (Node* dot = Child(std::string("Modes/") + ModeName(mode) + "/NewDot")) dot->SetActive(false);
    GameController::GamePlayMode(mode);
    game->Open(mode);
}

// A mode whose game is not installed yet says so instead of staying silent.
void MainScreen::ShowComingSoon(GameMode mode) {
    spdlog::info("MainScreen: the {} game is not installed yet", ModeName(mode));
    auto& loc = LocalizationManager::Instance();
    std::string name = loc.GetTextByKey(std::string("ui.main.") + ModeName(mode));
    // Get returns the popup without opening it, so the text is in place before Open(). The cast
    // gives null for a missing popup or one of another type, and the tap then shows nothing.
    auto* popup = dynamic_cast<MessagePopup*>(Manager().Get(UIScreens::MessagePopup));
    if (!popup) return;
    popup->SetMessage(loc.GetFormatTextByKey("ui.main.comingsoon", name));
    popup->Open();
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
    // Null when the layout has no leaderboard button; OnShare guards its own button the same way.
    if (leaderboardButton_) leaderboardButton_->Press();
}

void MainScreen::OnShare() {
    if (shareButton_) shareButton_->Press();
}

void MainScreen::OnMenuClick() {
    // A tap the gate refuses ends here, before Click() and the window push.
    if (!Context::Current().input.AcceptGate(1.0)) return;
    Click();
    if (GameController* controller = GameController::Find()) controller->PushWindow(nodePtr());
}

// Button, overlay and text may each be null and are handled separately, so a row with only some of
// them still gets those updated. The text is written only while the mode is locked, since the
// overlay is hidden otherwise.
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
        // Rows or locks missing from the layout become null pointers, which UpdateGameModelUnlock
        // skips.
        Node* rowNode = Child(row);
        Node* lock = Child(row + "/Lock");
        Node* label = Child(row + "/Lock/LockText");
        UpdateGameModelUnlock(rowNode ? rowNode->GetComponent<Button>() : nullptr, m.mode, lock,
                              label ? label->GetComponent<Text>() : nullptr);
    }
}

}  // namespace tf
