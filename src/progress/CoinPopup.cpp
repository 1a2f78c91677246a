#include "progress/CoinPopup.h"

#include "core/GameController.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "present/LocalizationManager.h"
#include "progress/ProgressHooks.h"
#include "services/AdsManager.h"

namespace tf {

namespace {

void SetPopPause(bool paused) {
    if (auto& hook = ProgressHooks::Get().popPause) hook(paused);
}

}  // namespace

void CoinPopup::Awake() {
    // The screen stack asks the popup's type through this seam before it opens the popup.
    if (UIManager* m = UIManager::Find())
        m->setCoinPopupType = [](BaseUI* popup, ShowType type) {
            if (auto* coins = dynamic_cast<CoinPopup*>(popup)) coins->SetShowTypeUI(type);
        };
}

void CoinPopup::OnEnable() {
    ShellScreen::OnEnable();
    SetPopPause(true);
}

void CoinPopup::FindWidgets() {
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
    SetPopPause(false);
    NodeHandle self = node().Handle();
    ads.ShowRewardVideo(VideoAdType::RewardCoin, [self](bool success) {
        if (Node* n = self.Get())
            if (auto* popup = n->GetComponent<CoinPopup>()) popup->OnVideoEnd(success);
    });
}

void CoinPopup::OnVideoEnd(bool success) {
    if (isShow) CloseAndNoOpenPreWind(true);
    if (success) GameController::GetCoinRewardPopup(AdsManager::Instance().GetRewardCoin());
}

void CoinPopup::Close() {
    CloseAndNoOpenPreWind(true);
    SetPopPause(false);
}

}  // namespace tf
