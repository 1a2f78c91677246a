#include "progress/ReviveUI.h"

#include <string>

#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "profile/PlayerInfo.h"
#include "progress/ProgressHooks.h"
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
    if (GameController::GamePlayMode() == GameMode::timer) PauseGrid(true);
    if (coinRevive) coinRevive->text = std::to_string(GameController::ReviveCoin());
    bool video = AdsManager::Instance().IsRewardVideoReady(VideoAdType::ContinueLevel) &&
                 state.VideoReviveTimes < state.VideoReviveTotalTimes;
    if (videoObj) videoObj->SetActive(video);
    if (Node* panel = Child("Panel"))
        panel->SetSize({panel->Size().x, kPanelHeight - (video ? 0 : kVideoRowHeight)});
}

void ReviveUI::PauseGrid(bool paused) {
    if (auto* grid = GameDataManager::Instance().Screen(GameDataManager::ScreenKind::SquareGrid))
        grid->TogglePauseGame(paused);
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
    profile.Coin(profile.Coin() - price);
    state.ReviveTimes += 1;
    Revive();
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
    GameState::Get().VideoReviveTimes += 1;
    Revive();
}

void ReviveUI::Revive() {
    GameMode mode = GameController::GamePlayMode();
    if (mode == GameMode::timer) PauseGrid(false);
    auto& hooks = ProgressHooks::Get();
    UIManager* m = UIManager::Find();
    switch (mode) {
        case GameMode::tetris:
            if (m) m->SetTotalCoinUI();
            ProgressHooks::Call(hooks.fallingContinue, "the falling-block continue");
            if (m) m->PushScreen(UIScreens::InGameUI);
            break;
        case GameMode::pop:
            ProgressHooks::Call(hooks.popRevive, "the star-pop revive");
            break;
        case GameMode::hexa:
            ProgressHooks::Call(hooks.hexRevive, "the hex board's undo");
            break;
        default:
            ProgressHooks::Call(hooks.squareGridRevive, "the square board's undo");
            break;
    }
    // Opening the falling-block screen has closed the offer already.
    if (isShow) CloseAndNoOpenPreWind(true);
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
