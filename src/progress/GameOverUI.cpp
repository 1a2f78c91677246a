/*
 * Shows the result of the game that has just ended, books it and offers the ways on. While booked_
 * is false, UpdateScore submits the score and experience and Open counts the play; Open then sets
 * the flag, and home or replay clears it for the next game. The picked-up coins feed the labels
 * and the double-coins reward until closing resets them. Arrange lays out the buttons from
 * positions saved at creation, so it has to run after each change to what is visible.
 */
#include "progress/GameOverUI.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/GameController.h"
#include "core/GameModule.h"
#include "engine/Context.h"
#include "engine/scene/Text.h"
#include "profile/DataConfigManager.h"
#include "profile/PlayerInfo.h"
#include "progress/LeaderBoardButton.h"
#include "progress/NativeShareScript.h"
#include "progress/ShareButton.h"
#include "services/AdsManager.h"
#include "services/SocialManager.h"
#include "shell/ShellHooks.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

constexpr const char* kPanel = "Panel";
// Moved up by one step while the double-coins offer is hidden.
constexpr const char* kBelowDoubleCoins[] = {"Panel/Replay", "Panel/Home", "Panel/Round"};
constexpr float kDoubleCoinsStep = 104;
constexpr float kRoundSpacing = 150;
constexpr const char* kRoundButtons[] = {"Panel/Round/Theme", "Panel/Round/Rate", "Panel/Round/Share",
                                         "Panel/Round/Leaderboard"};

Text* TextOf(Node* n) {
    return n ? n->GetComponent<Text>() : nullptr;
}

void SetNumber(Text* label, int value) {
    if (label) label->text = std::to_string(value);
}

}  // namespace

int GameOverUI::GetCoin() {
    // 7 picked-up coins give 20, 120 give 120 and 900 give 500.
    return std::clamp(PlayerInfo::Instance().PickupCoin(), kMinCoin, kMaxCoin);
}

GameModule* GameOverUI::Module() {
    // Null when no module serves the mode; callers then show zeros, skip the reset or go to the
    // main screen.
    GameModule* module = Modules().For(GameController::GamePlayMode());
    if (!module)
        spdlog::info("results: no game to ask for mode {}", ModeName(GameController::GamePlayMode()));
    return module;
}

void GameOverUI::FindWidgets() {
    homeButton = Child("Panel/Home");
    replayButton = Child("Panel/Replay");
    continueButton = Child("Panel/Continue");
    rateButton = Child("Panel/Round/Rate");
    leadboardButton = Child("Panel/Round/Leaderboard");
    if (leadboardButton && !leadboardButton->GetComponent<LeaderBoardButton>())
        if (auto* b = leadboardButton->AddComponent<LeaderBoardButton>()) {
            // The badge must be set before Refresh, which shows or hides it.
            b->rewardObj = leadboardButton->Find("RedDot");
            b->Refresh();
        }
    themeBtn = Child("Panel/Round/Theme");
    shareBtn = Child("Panel/Round/Share");
    doubleCoinsObj = Child("Panel/DoubleCoins");
    txtHighscoreTip = Child("Panel/NewRecord");
    currentScore = TextOf(Child("Panel/Score"));
    highScore = TextOf(Child("Panel/Stats/Best/Value"));
    level = TextOf(Child("Panel/Stats/Level/Value"));
    continueLevel = TextOf(Child("Panel/Continue/Level"));
    coinText = TextOf(Child("Panel/Coins/Collected/Value"));
    coinRewardText = TextOf(Child("Panel/Coins/Reward/Value"));
}

void GameOverUI::OnCreated() {
    FindWidgets();
    // Saved before Arrange first moves anything. Arrange always adds its lift to these positions,
    // so repeated calls don't push the buttons further up.
    for (const char* path : kBelowDoubleCoins)
        if (Node* n = Child(path)) basePositions_.push_back({path, n->anchoredPosition});
    if (Node* panel = Child(kPanel)) panelSize_ = panel->Size();
    Bind("Home", [this] { OnHomeButtomClick(); });
    Bind("Replay", [this] { OnReplayButtomClick(); });
    BindIfPresent("Continue", [this] { OnContinueButtonClick(); });
    Bind("Rate", [this] { OnRateButtonClick(); });
    Bind("Theme", [this] { OnThemeBtnClick(); });
    Bind("Share", [this] { OnShareBtnClick(); });
    Bind("Leaderboard", [this] { OnLeaderboardClick(); });
    Bind("DoubleCoins", [this] { OnDoubleCoinsButtonPressed(); });
    // Arrange leaves inactive round buttons out of the row, so hiding this one also recentres the
    // others.
    if (leadboardButton) leadboardButton->SetActive(DataConfigManager::Instance().ShowLeadboard());
}

void GameOverUI::Refresh() {
    // Only the falling-block pause sets it; whatever mode ended, the theme screen must come back here.
    Manager().TetrisModelPause = false;
    UpdateScore();
}

void GameOverUI::UpdateScore() {
    auto& profile = PlayerInfo::Instance();
    // The first label shows the coins as picked up, the second the clamped reward: 7 picked-up
    // coins read as 7 and 20.
    SetNumber(coinText, profile.PickupCoin());
    SetNumber(coinRewardText, GetCoin());
    GameMode mode = GameController::GamePlayMode();
    GameModule* module = Module();
    int score = module ? module->Score(mode) : 0;
    int best = module ? module->BestScore(mode) : 0;
    int reached = module ? module->Level(mode) : 0;
    SetNumber(highScore, best);
    SetNumber(currentScore, score);
    SetNumber(level, reached);
    SetNumber(continueLevel, reached);
    // The labels above are renewed on each call, but what follows must happen once per game. The
    // flag is only read here; Open sets it.
    if (booked_) return;
    profile.SubmitScoreToLeadBoard(mode, score);
    profile.UserExp(profile.UserExp() + PlayerInfo::GetExpByScore(mode, score));
}

void GameOverUI::Open() {
    // Read before the base opening and set only further down, so a refresh that runs during
    // ShellScreen::Open still finds the game unbooked and can submit its score.
    bool first = !booked_;
    ShellScreen::Open();
    // The mark stays until CloseAndNoOpenPreWind clears it. A record gets the fanfare in place of
    // the advert.
    bool record = GameController::IsHighScore() == 1;
    if (txtHighscoreTip) txtHighscoreTip->SetActive(record);
    // Real time: a pause that the focus loss left on must not swallow the fanfare.
    if (record)
        Context::Current().scheduler.Delay(
            kNewRecordDelay, [] { Play(AudioType::newRecord); }, nodePtr(), true);
    else
        ShowAdvert();
    auto& profile = PlayerInfo::Instance();
    if (first) profile.PlayTimes(profile.PlayTimes() + 1);
    booked_ = true;
    // Must come before Arrange, which reads whether the offer is active to choose the layout.
    if (doubleCoinsObj)
        doubleCoinsObj->SetActive(AdsManager::Instance().IsRewardVideoReady(VideoAdType::DoubleCoins));
    if (shareBtn) shareBtn->SetActive(DataConfigManager::Instance().ShowShare());
    Arrange();
}

void GameOverUI::ShowAdvert() {
    auto& ads = AdsManager::Instance();
    if (ads.IsRewardInterstitialAdReady()) {
        ads.ShowRewardInterstitialAd([](bool success) {
            if (success) GameController::GetCoinRewardPopup(kAdvertCoins);
        });
        // At most one advert per opening: the plain interstitial is only the fallback when no
        // rewarded one is ready.
        return;
    }
    ads.ShowInterstitialAd();
}

void GameOverUI::Arrange() {
    // With the offer hidden the lift is 104: a button saved at y -200 moves to -96, and a panel
    // 900 high shrinks to 796. With it shown the lift is 0, which restores the saved layout.
    bool doubleShown = doubleCoinsObj && doubleCoinsObj->ActiveSelf();
    float lift = doubleShown ? 0 : kDoubleCoinsStep;
    for (const auto& [path, base] : basePositions_)
        if (Node* n = Child(path)) n->anchoredPosition = {base.x, base.y + lift};
    // A panel that was missing or had no height at creation has no saved size to work from, so it
    // isn't resized.
    if (Node* panel = Child(kPanel); panel && panelSize_.y > 0)
        panel->SetSize({panelSize_.x, panelSize_.y - lift});
    std::vector<Node*> round;
    for (const char* path : kRoundButtons)
        if (Node* n = Child(path); n && n->ActiveSelf()) round.push_back(n);
    // Centres the row on zero. Four buttons start at -150 * 3 / 2 = -225 and go on to -75, 75 and
    // 225; three stand at -150, 0 and 150. With none active, x is never used.
    float x = -kRoundSpacing * static_cast<float>(round.size() - 1) / 2;
    for (Node* n : round) {
        n->anchoredPosition.x = x;
        x += kRoundSpacing;
    }
}

void GameOverUI::CloseAndNoOpenPreWind(bool isSetCurrent) {
    // The resets apply to each close, also on the way to another screen, so reopening the same
    // result finds no record mark and GetCoin falls back to its minimum of 20.
    ShellScreen::CloseAndNoOpenPreWind(isSetCurrent);
    GameController::IsHighScore(0);
    PlayerInfo::Instance().PickupCoin(0);
}

bool GameOverUI::OnBackKey() {
    if (isShow) OnHomeButtomClick();
    // The key counts as handled even while the popup animates out, so a second press doesn't leave
    // twice.
    return true;
}

void GameOverUI::OnHomeButtomClick() {
    // The next finished game can be booked again only after this; the replay button does the same.
    booked_ = false;
    PlayerInfo::Instance().PickupCoin(0);
    // The next opening of the mode must not inherit the ended game.
    if (GameModule* module = Module()) module->ResetForHome(GameController::GamePlayMode());
    Manager().PushScreen(UIScreens::MainScreenUI);
}

void GameOverUI::OnReplayButtomClick() {
    booked_ = false;
    PlayerInfo::Instance().PickupCoin(0);
    GameModule* module = Module();
    if (!module) {
        // Nothing can start a new game here: the mode list is the way on.
        Manager().PushScreen(UIScreens::MainScreenUI);
        return;
    }
    // A game's restart shows its own screen with the new game.
    module->Restart(GameController::GamePlayMode());
}

void GameOverUI::OnRateButtonClick() {
    Context::Current().platform.OpenURL(DataConfigManager::Instance().RatGames());
}

void GameOverUI::OnThemeBtnClick() {
    // booked_ stays set, so coming back from the themes doesn't count the game again.
    Manager().PushScreen(UIScreens::ThemeUI);
}

// The results' share is the only one a new best can reach before closing clears it, so it pays the
// share reward as the mode list's share does.
void GameOverUI::OnShareBtnClick() {
    if (NativeShareScript::Instance().ShareBtnPress()) ShareButton::GiveReward();
}

void GameOverUI::OnLeaderboardClick() {
    if (leadboardButton)
        if (auto* b = leadboardButton->GetComponent<LeaderBoardButton>()) b->Press();
}

void GameOverUI::OnDoubleCoinsButtonPressed() {
    // Hidden before the video is asked for, so the same offer can't be tapped twice; Arrange then
    // closes the gap it leaves.
    if (doubleCoinsObj) doubleCoinsObj->SetActive(false);
    Arrange();
    auto& ads = AdsManager::Instance();
    if (!ads.IsRewardVideoReady(VideoAdType::DoubleCoins)) return;
    // Fixed now: closing the popup resets the picked-up coins.
    int reward = GetCoin();
    // Only the amount is captured, so the reward doesn't depend on this popup still existing.
    ads.ShowRewardVideo(VideoAdType::DoubleCoins, [reward](bool success) {
        if (success) GameController::GetCoinRewardPopup(reward);
    });
}

}  // namespace tf
