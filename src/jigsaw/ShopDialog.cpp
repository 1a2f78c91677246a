/*
 * Sells hints for coins and gives two for a watched video. Show binds the buttons and listens for
 * coin changes until OnClose; Buy wraps Purchase with its message, and Refresh writes both
 * balances into the labels. Hints live in GameState and coins in PlayerInfo, so the dialog itself
 * holds no amounts.
 */
#include "jigsaw/ShopDialog.h"

#include "engine/scene/Text.h"
#include "jigsaw/Const.h"
#include "jigsaw/GameState.h"
#include "present/LocalizationManager.h"
#include "profile/PlayerInfo.h"
#include "services/AdsManager.h"
#include "ui/Toast.h"

namespace tf::jigsaw {

void ShopDialog::Show() {
    PlayerInfo::Instance().CoinEvent.Subscribe([this] { Refresh(); }, this);
    Bind("Buy1", [this] { Buy(1); });
    Bind("Buy5", [this] { Buy(5); });
    Bind("Buy10", [this] { Buy(10); });
    Bind("Video", [this] { OnVideo(); });
    Bind("Close", [this] { Close(); });
    Refresh();
}

void ShopDialog::OnClose() {
    PlayerInfo::Instance().CoinEvent.UnsubscribeOwner(this);
}

bool ShopDialog::Purchase(int count) {
    auto& player = PlayerInfo::Instance();
    int price = Const::HINT_PRICE * count;
    // At 10 coins a hint, 5 hints need 50, and 49 coins leave both balances as they were. A count
    // below 1 is refused too, since a negative price would add coins.
    if (count < 1 || player.Coin() < price) return false;
    GameState::Get().hint.ChangeValue(count);
    player.Coin(player.Coin() - price);
    return true;
}

bool ShopDialog::Buy(int count) {
    if (!Purchase(count)) {
        Toast::Show(LocalizationManager::Instance().GetTextByKey("CoinUI.Title2"), 1.5f);
        return false;
    }
    Refresh();
    return true;
}

void ShopDialog::OnVideo() {
    auto& ads = AdsManager::Instance();
    auto& loc = LocalizationManager::Instance();
    if (!ads.IsRewardVideoReady(VideoAdType::RewardCoin)) {
        Toast::Show(loc.GetTextByKey("CoinUI.Tip2"), 1.5f);
        return;
    }
    // The video may outlast the dialog, so the callback holds a handle and not this: a success
    // adds the hints in either case, and the labels are refreshed if the dialog is still there.
    NodeHandle self = node().Handle();
    ads.ShowRewardVideo(VideoAdType::RewardCoin, [self](bool success) {
        if (!success) return;
        GameState::Get().hint.ChangeValue(2);
        Toast::Show(LocalizationManager::Instance().GetFormatTextByKey("LevelGift.tip3", 2), 1.5f);
        if (Node* n = self.Get())
            if (auto* shop = n->GetComponent<ShopDialog>()) shop->Refresh();
    });
}

void ShopDialog::Refresh() {
    if (Text* t = Label("Panel/Hints"))
        t->text = LocalizationManager::Instance().GetFormatTextByKey("HintPopop.Number",
                                                                     GameState::Get().hint.GetValue());
    if (Text* t = Label("Panel/Balance/TotalCoin")) t->text = std::to_string(PlayerInfo::Instance().Coin());
}

}  // namespace tf::jigsaw
