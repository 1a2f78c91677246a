#include "pop/PopView.h"

#include "profile/PlayerInfo.h"

namespace tf {

void PopView::TipCoin(int coins) {
    // Without a screen there is no flight: the coins are paid at once, as the flight would.
    auto& profile = PlayerInfo::Instance();
    profile.Coin(profile.Coin() + coins);
    profile.PickupCoin(profile.PickupCoin() + coins);
}

}  // namespace tf
