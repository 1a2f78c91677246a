/*
 * Sells the hammer for 10 coins. While enabled, the popup listens to the coin event and keeps the
 * balance and the look of the Yes button up to date. OnYes opens the coin popup if the balance is
 * too low; otherwise it closes, takes the price and arms the item in the shared game state.
 */
#include "progress/ItemPopup.h"

#include <string>

#include "core/GameState.h"
#include "engine/Context.h"
#include "engine/scene/Text.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

void ItemPopup::OnEnable() {
    ShellScreen::OnEnable();
    PlayerInfo::Instance().CoinEvent.Subscribe([this] { ShowBalance(); }, this);
}

void ItemPopup::OnDisable() {
    ShellScreen::OnDisable();
    if (!Context::HasCurrent()) return;
    // Looks the profile up without relying on it: during teardown it may already be gone.
    if (auto* profile = Context::Current().Find<PlayerInfo>()) profile->CoinEvent.UnsubscribeOwner(this);
}

void ItemPopup::OnCreated() {
    Bind("Yes", [this] { OnYes(); });
    Bind("No", [this] { OnNo(); });
}

void ItemPopup::Refresh() {
    ShowBalance();
}

void ItemPopup::ShowBalance() {
    if (!TotalCoin)
        if (Node* n = Child(kTotalCoin)) TotalCoin = n->GetComponent<Text>();
    if (TotalCoin) TotalCoin->text = std::to_string(PlayerInfo::Instance().Coin());
    ShowAffordable("Panel/Yes", PlayerInfo::Instance().Coin() >= kPrice);
}

void ItemPopup::OnYes() {
    // A second tap while the popup animates out must not buy twice.
    if (!isShow) return;
    Click();
    auto& profile = PlayerInfo::Instance();
    // Exactly 10 coins are enough; with 9 the offer stays open under the coin popup.
    if (profile.Coin() < kPrice) {
        if (UIManager* m = UIManager::Find()) m->PushCoinPopup(UIManager::CoinShowType::NotEnough);
        return;
    }
    CloseAndNoOpenPreWind(false);
    profile.Coin(profile.Coin() - kPrice);
    auto& state = GameState::Get();
    state.EnableItem = true;
    state.EnabmeItemTimes += 1;
    // Called directly, so the text is right even if closing has already dropped the event
    // subscription.
    ShowBalance();
    if (UIManager* m = UIManager::Find()) m->SetTotalCoinUI();
}

void ItemPopup::OnNo() {
    Click();
    CloseAndNoOpenPreWind(false);
}

}  // namespace tf
