/*
 * Shows the result of a finished game, books it into the player's profile and offers the ways on.
 * setScore has to come first, because the mode it stores selects the game module and the scores
 * read later. Open then empties the stored game, chooses between the new-record sound and an
 * advert, and shows the double-coins button when a video is ready, while Arrange closes the gaps
 * of hidden buttons. The picked-up coins and the record flag live outside the screen and are reset
 * by CloseAndNoOpenPreWind, so a callback that may run later has to copy what it needs.
 */
#include "grid/GameOver.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "core/GameModule.h"
#include "engine/Context.h"
#include "engine/util/Saturating.h"
#include "engine/scene/Text.h"
#include "grid/GridModule.h"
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

constexpr const char* kCard = "Content/Card";
constexpr const char* kReason = "Content/Reason";
// The actions below the double-coins button move up into its place while it is hidden.
constexpr const char* kBelowDoubleCoins[] = {"Content/Retry", "Content/Home", "Content/Extras"};
constexpr float kDoubleCoinsStep = 104;
constexpr const char* kRewardPanel = "Content/Coins/Reward";
constexpr float kUnavailableAlpha = 0.4f;
constexpr float kRoundButtonSpacing = 140;

// Asks the running game's module rather than the saved document, which Open empties. A mode that
// no module serves scores 0.
int ScoreOf(GameMode mode) {
    GameModule* game = Modules().For(mode);
    return game ? game->Score(mode) : 0;
}

// Reads the key that GamePlay::UpdateScore writes for the mode, so the prefix has to stay the same
// in both places.
int BestScoreOf(GameMode mode) {
    return Context::Current().prefs().GetInt(std::string("bestscore_") + ModeName(mode), 0);
}

}  // namespace

// Clamps to the limits at both ends: 5 coins picked up give 20, 137 give 137 and 900 give 500. A
// game without any coins still shows 20.
int GameOver::CoinReward(int pickupCoin) {
    return std::clamp(pickupCoin, kMinCoinReward, kMaxCoinReward);
}

Text* GameOver::TextOf(Node* n) {
    return n ? n->GetComponent<Text>() : nullptr;
}

// A path the layout lacks leaves its pointer null, which is why the uses of these widgets check
// first.
void GameOver::FindWidgets() {
    std::string card = kCard;
    txtScore = TextOf(Child(card + "/Score"));
    txtBestScore = TextOf(Child(card + "/Best/Value"));
    txtGameOverReason = TextOf(Child(kReason));
    txtHighscoreTip = Child(card + "/NewRecord");
    coinText = TextOf(Child("Content/Coins/Collected/Value"));
    coinRewardText = TextOf(Child("Content/Coins/Reward/Value"));
    doubleCoinsObj = Child("Content/DoubleCoins");
    shareObj = Child("Content/Extras/Share");
    leadboardButton = Child("Content/Extras/Leaderboard");
    // Added only when the layout has not already put the component there, so a second lookup does
    // not attach another one.
    if (leadboardButton && !leadboardButton->GetComponent<LeaderBoardButton>())
        if (auto* b = leadboardButton->AddComponent<LeaderBoardButton>()) {
            b->rewardObj = leadboardButton->Find("RedDot");
            b->Refresh();
        }
}

void GameOver::OnCreated() {
    FindWidgets();
    // The layout's own positions are kept before Arrange moves anything. Arrange starts from them
    // on each run, so its shifts never add up when the screen is opened again.
    for (const char* path : kBelowDoubleCoins)
        if (Node* n = Child(path)) basePositions_.push_back({path, n->anchoredPosition});
    if (Node* content = Child("Content")) basePositions_.push_back({"Content", content->anchoredPosition});
    Bind("Home", [this] { OnHome(); });
    Bind("Retry", [this] { OnRetry(); });
    Bind("Share", [this] { OnShare(); });
    Bind("Close", [this] { OnClose(); });
    Bind("DoubleCoins", [this] { OnDoubleCoins(); });
    Bind("Leaderboard", [this] { OnLeaderboard(); });
    if (leadboardButton) leadboardButton->SetActive(DataConfigManager::Instance().ShowLeadboard());
}

void GameOver::setScore(GameMode mode, int, int, const std::string& reason) {
    mode_ = mode;
    reason_ = reason;
    // The label is looked up here if it is still unset, so the reason can be handed over before
    // OnCreated has run. Refresh writes it again from reason_.
    if (!txtGameOverReason) txtGameOverReason = TextOf(Child(kReason));
    if (txtGameOverReason) txtGameOverReason->text = reason;
}

void GameOver::Refresh() {
    Manager().SetCoinObj(true);
    int score = ScoreOf(mode_);
    auto& profile = PlayerInfo::Instance();
    int picked = profile.PickupCoin();
    if (txtScore) txtScore->text = std::to_string(score);
    if (txtBestScore) txtBestScore->text = std::to_string(BestScoreOf(mode_));
    if (txtGameOverReason) txtGameOverReason->text = reason_;
    if (coinText) coinText->text = std::to_string(picked);
    if (coinRewardText) coinRewardText->text = "+" + std::to_string(CoinReward(picked));
    profile.SubmitScoreToLeadBoard(mode_, score);
    // Each run adds the experience for the score again, so Refresh books the game as well as
    // repainting and is not free to call for display alone. The addition stops at the type's limit
    // instead of overflowing.
    profile.UserExp(SaturatingAdd(profile.UserExp(), PlayerInfo::GetExpByScore(mode_, score)));
}

void GameOver::Open() {
    ShellScreen::Open();
    auto& saved = GameDataManager::Instance();
    saved.SethasblockBrixelClassicData("");
    saved.ResetGameData();
    saved.SaveData();
    auto& scheduler = Context::Current().scheduler;
    // GamePlay::UpdateScore sets this flag when a score passes the best. A record gets its sound
    // and no advert; any other result gets the advert after a shorter delay.
    bool record = GameController::IsHighScore() == 1;
    if (txtHighscoreTip) txtHighscoreTip->SetActive(record);
    if (record)
        scheduler.Delay(
            kNewRecordDelay, [] { Play(AudioType::newRecord); }, nodePtr());
    else
        scheduler.Delay(
            kAdvertDelay, [this] { ShowAdvert(); }, nodePtr());
    auto& profile = PlayerInfo::Instance();
    profile.PlayTimes(SaturatingAdd(profile.PlayTimes(), 1));
    // Asked once, so that the button and the reward panel agree even if the video's state changes
    // in between.
    const bool video = AdsManager::Instance().IsRewardVideoReady(VideoAdType::DoubleCoins);
    if (doubleCoinsObj) doubleCoinsObj->SetActive(video);
    // The reward is paid only through the double-coins video: it shows what a video would add, and
    // is greyed when no video is ready.
    if (Node* reward = Child(kRewardPanel)) reward->groupAlpha = video ? 1.0f : kUnavailableAlpha;
    if (shareObj) shareObj->SetActive(DataConfigManager::Instance().ShowShare());
    Arrange();
}

void GameOver::Arrange() {
    bool doubleShown = doubleCoinsObj && doubleCoinsObj->ActiveSelf();
    // Without the button, the actions below it go up 104 inside the content and the content itself
    // goes down 52. On screen they therefore rise by 52, while the parts above the gap sink by 52.
    for (const auto& [path, base] : basePositions_) {
        Node* n = Child(path);
        if (!n) continue;
        Vec2 p = base;
        // The content stays centred: it shrinks by one step, half of it at each end.
        if (!doubleShown) p.y += path == "Content" ? -kDoubleCoinsStep / 2 : kDoubleCoinsStep;
        n->anchoredPosition = p;
    }
    std::vector<Node*> round;
    for (Node* n : {shareObj, leadboardButton})
        if (n && n->ActiveSelf()) round.push_back(n);
    // Centres the row of visible round buttons around x = 0: two stand at -70 and 70, and a single
    // one stands at 0.
    float x = -kRoundButtonSpacing * static_cast<float>(round.size() - 1) / 2;
    for (Node* n : round) {
        n->anchoredPosition.x = x;
        x += kRoundButtonSpacing;
    }
}

// Prefers the rewarded interstitial, which pays 20 coins when it reports success. The plain
// interstitial is the fallback and pays nothing.
void GameOver::ShowAdvert() {
    auto& ads = AdsManager::Instance();
    if (ads.IsRewardInterstitialAdReady()) {
        ads.ShowRewardInterstitialAd([](bool success) {
            if (success) GameController::GetCoinRewardPopup(kAdvertCoins);
        });
        return;
    }
    ads.ShowInterstitialAd();
}

// The record flag and the picked-up coins are cleared on closing, so they do not carry over into
// the next game's results.
void GameOver::CloseAndNoOpenPreWind(bool isSetCurrent) {
    ShellScreen::CloseAndNoOpenPreWind(isSetCurrent);
    GameController::IsHighScore(0);
    PlayerInfo::Instance().PickupCoin(0);
}

void GameOver::OnHome() {
    Play(AudioType::ButtonClick3);
    if (GameModule* game = Modules().For(mode_)) game->ResetForHome(mode_);
    Manager().PushScreen(UIScreens::MainScreenUI);
}

void GameOver::OnRetry() {
    GameDataManager::Instance().ResetGameData();
    // The mode's name is stored as the game to resume only for modes the grid module serves; for
    // the others the entry is left alone here.
    if (GridModule::ServesMode(mode_))
        GameDataManager::Instance().SethasblockBrixelClassicData(ModeName(mode_));
    if (GameModule* game = Modules().For(mode_)) game->Restart(mode_);
}

void GameOver::OnShare() {
    Play(AudioType::ButtonClick3);
    // Closing the results clears the new best, so this share is the one that can pay for it.
    if (NativeShareScript::Instance().ShareBtnPress()) ShareButton::GiveReward();
}

void GameOver::OnLeaderboard() {
    if (leadboardButton)
        if (auto* b = leadboardButton->GetComponent<LeaderBoardButton>()) b->Press();
}

void GameOver::OnClose() {
    if (!Context::Current().input.AcceptGate(0.5)) return;
    Play(AudioType::ButtonClick3);
    // The controller's back action looks at its own window stack, which never holds this screen;
    // the back key's way out of the results is what closing means here.
    auto& ui = Manager();
    ui.PushScreen(UIScreens::MainScreenUI);
    if (GameModule* game = Modules().For(mode_)) game->ResetForHome(mode_);
    ui.PushScreen(UIScreens::MainScreenUI);
}

void GameOver::OnDoubleCoins() {
    // Hidden before the readiness check, so one opening of the screen offers the video once, even
    // if it is no longer ready at the press.
    if (doubleCoinsObj) doubleCoinsObj->SetActive(false);
    auto& ads = AdsManager::Instance();
    if (!ads.IsRewardVideoReady(VideoAdType::DoubleCoins)) return;
    // The reward is fixed now: closing the screen resets the picked-up coins.
    int reward = CoinReward(PlayerInfo::Instance().PickupCoin());
    ads.ShowRewardVideo(VideoAdType::DoubleCoins, [reward](bool success) {
        if (success) GameController::GetCoinRewardPopup(reward);
    });
}

}  // namespace tf
