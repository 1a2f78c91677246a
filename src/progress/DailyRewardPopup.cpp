#include "progress/DailyRewardPopup.h"

#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

void DailyRewardPopup::OnCreated() {
    Bind("Collect", [this] { OnClose(); });
}

void DailyRewardPopup::OnClose() {
    // A second tap while it animates out must not pay twice.
    if (!isShow) return;
    auto& profile = PlayerInfo::Instance();
    const int balance = profile.Coin();
    profile.HasShownDailyRewardPopupToday(true);
    if (auto* m = UIManager::Find())
        m->UpdateTotalCoinUI(static_cast<float>(balance), static_cast<float>(balance + kReward));
    profile.Coin(profile.Coin() + kReward);
    Play(AudioType::Coin);
    CloseAndNoOpenPreWind(false);
}

bool DailyRewardPopup::OnBackKey() {
    // Once collected it is left to the default close, which makes the screen under it current.
    if (!isShow) return false;
    OnClose();
    return true;
}

}  // namespace tf
