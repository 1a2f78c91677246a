/*
 * Turns a topped-out slide game into either a revive or an end panel. Refresh resets the offer and
 * decides whether the video row appears; the coin and video handlers each check their own
 * condition, then meet in StartRevive, which has the game deal a new board. A refusal, a failed
 * video and the back key all go through CloseReviveUI. The flags isShow and HaseClose are shared
 * by the handlers, so an offer already taken ignores further answers.
 */
#include "slide/ReviveSlideUI.h"

#include <string>

#include "core/GameController.h"
#include "core/GameState.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "profile/PlayerInfo.h"
#include "services/AdsManager.h"
#include "slide/GamePlaySlideUI.h"
#include "ui/UIManager.h"

namespace tf {

void ReviveSlideUI::OnCreated() {
    if (Node* n = Child(kCoinRevive)) coinRevive = n->GetComponent<Text>();
    if (Node* n = Child(kTimeBar)) timeSprite = n->GetComponent<Image>();
    videoObj = Child(kVideo);
    Bind("CoinRevive", [this] { OnCoinRevive(); });
    Bind("VideoRevive", [this] { OnVideoRevive(); });
    Bind("Close", [this] { CloseReviveUI(); });
    keys_.Attach(node(), {"Panel/CoinRevive", "Panel/VideoRevive", "Panel/Close"});
}

void ReviveSlideUI::Update(float) {
    if (isShow && Manager().CurrentScreen() == this) keys_.Update();
}

void ReviveSlideUI::Refresh() {
    currentTime = 0;
    // The bar is shown full and does not run down: the player chooses.
    if (timeSprite) timeSprite->fillAmount = 1;
    NeedClose = false;
    HaseClose = false;
    auto& state = GameState::Get();
    bool video = AdsManager::Instance().IsRewardVideoReady(VideoAdType::ContinueLevel) &&
                 state.VideoReviveTimes < state.VideoReviveTotalTimes;
    if (videoObj) videoObj->SetActive(video);
    // The panel shrinks by the hidden row: 720 high with the video row, 616 without it.
    if (Node* panel = Child("Panel"))
        panel->SetSize({panel->Size().x, kPanelHeight - (video ? 0 : kVideoRowHeight)});
    if (coinRevive) coinRevive->text = std::to_string(GameController::ReviveCoin());
    keys_.Reset();
}

void ReviveSlideUI::OnCoinRevive() {
    if (!isShow || HaseClose) return;
    Play(AudioType::ButtonClick3);
    auto& profile = PlayerInfo::Instance();
    // Read once, before ReviveTimes goes up, so the amount checked is also the amount charged.
    int price = GameController::ReviveCoin();
    if (profile.Coin() < price) {
        Manager().PushCoinPopup(UIManager::CoinShowType::NotEnough);
        return;
    }
    profile.Coin(profile.Coin() - price);
    // Counted, so the next revive of this game costs 20 more.
    GameState::Get().ReviveTimes += 1;
    StartRevive();
}

void ReviveSlideUI::OnVideoRevive() {
    if (!isShow || HaseClose) return;
    Play(AudioType::ButtonClick3);
    auto& ads = AdsManager::Instance();
    if (!ads.IsRewardVideoReady(VideoAdType::ContinueLevel)) return;
    // The result may arrive after this popup's node is gone, so the callback holds a handle and
    // looks the component up again instead of capturing this.
    NodeHandle self = node().Handle();
    ads.ShowRewardVideo(VideoAdType::ContinueLevel, [self](bool success) {
        if (Node* n = self.Get())
            if (auto* offer = n->GetComponent<ReviveSlideUI>()) offer->OnVideoEnd(success);
    });
}

void ReviveSlideUI::OnVideoEnd(bool success) {
    // The offer may have been answered another way while the video ran.
    if (!isShow || HaseClose) return;
    if (!success) {
        CloseReviveUI();
        return;
    }
    // Counted only for a video that paid, so a failed one does not use up the allowance Refresh
    // tests.
    GameState::Get().VideoReviveTimes += 1;
    StartRevive();
}

void ReviveSlideUI::StartRevive() {
    // Set before the board is dealt, so a late video result or a second press cannot revive twice.
    HaseClose = true;
    if (GamePlaySlideUI* game = GamePlaySlideUI::Instance()) game->ReviveSlideGame();
    CloseAndNoOpenPreWind(true);
}

void ReviveSlideUI::CloseReviveUI() {
    if (!isShow) return;
    CloseAndNoOpenPreWind(true);
    if (GamePlaySlideUI* game = GamePlaySlideUI::Instance()) game->ShowEndGame(true, false);
}

bool ReviveSlideUI::OnBackKey() {
    CloseReviveUI();
    return true;
}

}  // namespace tf
