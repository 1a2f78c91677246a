/*
 * Counts a press on Rate, opens the link and closes; Close only closes.
 */
#include "shell/RatePopup.h"

#include "engine/Context.h"
#include "profile/DataConfigManager.h"
#include "profile/PlayerInfo.h"

namespace tf {

void RatePopup::OnCreated() {
    Bind("Rate", [this] { OnRate(); });
    Bind("Close", [this] { OnClose(); });
}

void RatePopup::OnRate() {
    Play(AudioType::ButtonClick3);
    auto& profile = PlayerInfo::Instance();
    // Counted before the link opens, so this is a number of presses: 2 becomes 3 whatever the
    // player does on the page.
    profile.Ratetimes(profile.Ratetimes() + 1);
    Context::Current().platform.OpenURL(DataConfigManager::Instance().RatGames());
    CloseAndNoOpenPreWind(true);
}

void RatePopup::OnClose() {
    Click();
    CloseAndNoOpenPreWind(true);
}

}  // namespace tf
