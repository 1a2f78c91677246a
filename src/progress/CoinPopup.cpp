/*
 * Offers a rewarded video for coins and hands the game back afterwards. Enabling the popup pauses
 * the game; the close button and the end of a video both close the popup first and then resume the
 * game if its own screen is current again. The reward dialog is asked for last, once the popup is
 * out of the way.
 */
#include "progress/CoinPopup.h"

#include "core/CurrentGame.h"
#include "core/GameController.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "present/LocalizationManager.h"
#include "services/AdsManager.h"

namespace tf {

namespace {

// The game under the popup resumes only when closing returns to its screen: a popup opened from
// the revive offer leaves the game paused under the offer.
void ResumeIfBackOnGame() {
    GameModule* game = CurrentGame::Running();
    UIManager* ui = UIManager::Find();
    BaseUI* current = ui ? ui->CurrentScreen() : nullptr;
    // The current screen is read here, so callers must close the popup before they call this;
    // otherwise the game would stay paused.
    if (game && current && current->ID == game->GameScreen(CurrentGame::Mode()))
        game->Pause(CurrentGame::Mode(), false);
}

}  // namespace

void CoinPopup::Awake() {
    // The screen stack asks the popup's type through this seam before it opens the popup.
    if (UIManager* m = UIManager::Find())
        m->setCoinPopupType = [](BaseUI* popup, ShowType type) {
            // A popup of another class fails the cast and is left alone.
            if (auto* coins = dynamic_cast<CoinPopup*>(popup)) coins->SetShowTypeUI(type);
        };
}

void CoinPopup::OnEnable() {
    ShellScreen::OnEnable();
    CurrentGame::Pause(true);
}

void CoinPopup::FindWidgets() {
    // Runs from OnCreated and again from SetShowTypeUI, which can be called before the popup is
    // created; only widgets still missing are looked up.
    if (!TitleText)
        if (Node* n = Child(kTitle)) TitleText = n->GetComponent<Text>();
    if (!imageText)
        if (Node* n = Child(kVideoButton)) imageText = n->GetComponent<Image>();
    if (!tip) tip = Child(kTip);
}

void CoinPopup::OnCreated() {
    FindWidgets();
    Bind("FreeCoins", [this] { OnFreeCoins(); });
    Bind("Close", [this] {
        Click();
        Close();
    });
}

void CoinPopup::SetShowTypeUI(ShowType type) {
    showType = type;
    FindWidgets();
    if (TitleText)
        TitleText->text = UIManager::Localize(type == ShowType::BuyCoin ? "CoinUI.Title1" : "CoinUI.Title2");
}

void CoinPopup::Refresh() {
    SetShowTypeUI(showType);
    bool ready = AdsManager::Instance().IsRewardVideoReady(VideoAdType::RewardCoin);
    if (imageText) imageText->color = ready ? kVideoReadyColor : kVideoMissingColor;
    if (tip) tip->SetActive(false);
    SetText(kMessage, LocalizationManager::Instance().GetFormatTextByKey("ui.coin.videoreward", kVideoCoins));
}

void CoinPopup::OnFreeCoins() {
    Click();
    auto& ads = AdsManager::Instance();
    if (!ads.IsRewardVideoReady(VideoAdType::RewardCoin)) {
        if (tip) tip->SetActive(true);
        return;
    }
    // The callback keeps a handle, not this, because the popup may be destroyed while the video
    // plays.
    NodeHandle self = node().Handle();
    ads.ShowRewardVideo(VideoAdType::RewardCoin, [self](bool success) {
        if (Node* n = self.Get())
            if (auto* popup = n->GetComponent<CoinPopup>()) popup->OnVideoEnd(success);
    });
}

void CoinPopup::OnVideoEnd(bool success) {
    // The popup may have been closed during the video; the resume check and the reward still
    // follow.
    if (isShow) CloseAndNoOpenPreWind(true);
    ResumeIfBackOnGame();
    if (success) GameController::GetCoinRewardPopup(AdsManager::Instance().GetRewardCoin());
}

void CoinPopup::Close() {
    CloseAndNoOpenPreWind(true);
    ResumeIfBackOnGame();
}

}  // namespace tf
