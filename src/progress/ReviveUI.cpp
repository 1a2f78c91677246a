#include "progress/ReviveUI.h"

#include <spdlog/spdlog.h>

#include <string>

#include "core/CurrentGame.h"
#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "profile/PlayerInfo.h"
#include "services/AdsManager.h"
#include "ui/UIManager.h"

namespace tf {

void ReviveUI::FindWidgets() {
    if (!Title)
        if (Node* n = Child(kTitle)) Title = n->GetComponent<Text>();
    if (!timeSprite)
        if (Node* n = Child(kTimeBar)) timeSprite = n->GetComponent<Image>();
    if (!coinRevive)
        if (Node* n = Child(kCoinRevive)) coinRevive = n->GetComponent<Text>();
    if (!videoObj) videoObj = Child(kVideo);
}

namespace {
constexpr const char* kCoinReviveButton = "Panel/CoinRevive";
}  // namespace

void ReviveUI::OnCreated() {
    FindWidgets();
    Bind("CoinRevive", [this] { OnCoinRevive(); });
    Bind("VideoRevive", [this] { OnVideoRevive(); });
    Bind("Close", [this] { OnDecline(); });
}

void ReviveUI::Refresh() {
    auto& state = GameState::Get();
    if (Title) Title->text = state.OverReasonTitle;
    // The offer has no count-down: the bar stays full and the player chooses.
    if (timeSprite) timeSprite->fillAmount = 1;
    state.EnableReviveTimer = true;
    CurrentGame::Pause(true);
    if (coinRevive) coinRevive->text = std::to_string(GameController::ReviveCoin());
    ShowAffordable(kCoinReviveButton, PlayerInfo::Instance().Coin() >= GameController::ReviveCoin());
    bool video = AdsManager::Instance().IsRewardVideoReady(VideoAdType::ContinueLevel) &&
                 state.VideoReviveTimes < state.VideoReviveTotalTimes;
    if (videoObj) videoObj->SetActive(video);
    if (Node* panel = Child("Panel"))
        panel->SetSize({panel->Size().x, kPanelHeight - (video ? 0 : kVideoRowHeight)});
}

void ReviveUI::OnCoinRevive() {
    if (!isShow) return;
    Play(AudioType::ButtonClick3);
    auto& state = GameState::Get();
    auto& profile = PlayerInfo::Instance();
    int price = GameController::ReviveCoin();
    if (profile.Coin() < price) {
        state.ReviveVideoReward = 1;
        state.EnableReviveTimer = false;
        if (UIManager* m = UIManager::Find()) m->PushCoinPopup(UIManager::CoinShowType::NotEnough);
        return;
    }
    // Charged only once the game says it is playable again: a revive that restored nothing is free.
    if (!Revive()) return;
    profile.Coin(profile.Coin() - price);
    state.ReviveTimes += 1;
}

void ReviveUI::OnVideoRevive() {
    if (!isShow) return;
    Play(AudioType::ButtonClick3);
    auto& ads = AdsManager::Instance();
    if (!ads.IsRewardVideoReady(VideoAdType::ContinueLevel)) return;
    NodeHandle self = node().Handle();
    ads.ShowRewardVideo(VideoAdType::ContinueLevel, [self](bool success) {
        if (Node* n = self.Get())
            if (auto* offer = n->GetComponent<ReviveUI>()) offer->OnVideoEnd(success);
    });
}

void ReviveUI::OnVideoEnd(bool success) {
    // The offer may have been answered some other way while the video ran.
    if (!isShow) return;
    if (!success) {
        Decline();
        return;
    }
    if (Revive()) GameState::Get().VideoReviveTimes += 1;
}

bool ReviveUI::Revive() {
    GameMode mode = GameController::GamePlayMode();
    GameModule* game = CurrentGame::Module();
    CurrentGame::Pause(false);
    if (!game || !game->Revive(mode, GameState::Get().CurrentOverReasonType)) {
        // Nothing came back, so the game is over after all: the results, not a dead offer.
        spdlog::warn("revive: the {} game could not be restored; showing the results", ModeName(mode));
        Decline();
        return false;
    }
    // A game that opened its own screen has closed the offer already.
    if (isShow) CloseAndNoOpenPreWind(true);
    return true;
}

void ReviveUI::OnDecline() {
    if (!isShow) return;
    Click();
    Decline();
}

bool ReviveUI::OnBackKey() {
    if (isShow) Decline();
    return true;
}

void ReviveUI::Decline() {
    CloseAndNoOpenPreWind(true);
    GameController::GameOver();
}

}  // namespace tf
