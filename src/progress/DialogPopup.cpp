/*
 * Keeps one free-coins popup for the current context: Push builds it from its layout when there is
 * none and reopens it otherwise. The video button starts a rewarded video, whose callback closes
 * the popup if it still shows and asks for the reward dialog on success.
 */
#include "progress/DialogPopup.h"

#include <spdlog/spdlog.h>

#include "core/GameController.h"
#include "engine/Context.h"
#include "present/LocalizationManager.h"
#include "progress/CoinPopup.h"
#include "services/AdsManager.h"
#include "ui/UIManager.h"

namespace tf {

namespace {
struct DialogPopupSlot {
    // A handle and not a pointer: once the popup's node is destroyed it yields null, and Push
    // builds a new one.
    NodeHandle popup;
};
}  // namespace

DialogPopup* DialogPopup::Push() {
    UIManager* m = UIManager::Find();
    if (!m) return nullptr;
    auto& slot = Context::Current().Get<DialogPopupSlot>();
    DialogPopup* popup = nullptr;
    if (Node* n = slot.popup.Get()) popup = n->GetComponent<DialogPopup>();
    if (!popup) {
        auto layout = UIManager::LoadHidden(kLayout);
        // A layout without the DialogPopup component counts as a missing layout.
        popup = layout ? layout->GetComponent<DialogPopup>() : nullptr;
        if (!popup) {
            spdlog::error("not find path = {}", kLayout);
            return nullptr;
        }
        layout->localScale = {1, 1};
        layout->StretchToParent();
        layout->SetName("DialogPopup");
        popup->animatePopup = true;
        popup->hasCloseAnimation = true;
        m->node().AddChild(layout);
        // Stored only after the layout is complete and attached, so a failed load leaves the slot
        // as it was and the next Push tries again.
        slot.popup = layout->Handle();
    }
    popup->Open();
    return popup;
}

void DialogPopup::OnCreated() {
    Bind("Video", [this] { OnVideo(); });
    Bind("Close", [this] { OnClose(); });
}

void DialogPopup::Refresh() {
    // OnVideo makes no readiness check of its own, so it relies on the button being hidden here
    // when no video is ready.
    Show(kVideoButton, AdsManager::Instance().IsRewardVideoReady(VideoAdType::RewardCoin));
    SetText(kMessage, LocalizationManager::Instance().GetFormatTextByKey("ui.coin.videoreward",
                                                                         CoinPopup::kVideoCoins));
}

void DialogPopup::OnVideo() {
    Click();
    NodeHandle self = node().Handle();
    AdsManager::Instance().ShowRewardVideo(VideoAdType::RewardCoin, [self](bool success) {
        if (Node* n = self.Get())
            if (auto* popup = n->GetComponent<DialogPopup>()) popup->OnVideoEnd(success);
    });
}

void DialogPopup::OnVideoEnd(bool success) {
    if (isShow) CloseAndNoOpenPreWind(false);
    if (success) GameController::GetCoinRewardPopup(AdsManager::Instance().GetRewardCoin());
}

void DialogPopup::OnClose() {
    Click();
    CloseAndNoOpenPreWind(false);
}

}  // namespace tf
