/*
 * Shows the chosen world's picture, counts the finished play, schedules an interstitial ad and
 * turns the player's choice into one of two callbacks.
 */
#include "jigsaw/Complete.h"

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "jigsaw/GameState.h"
#include "profile/PlayerInfo.h"
#include "services/AdsManager.h"

namespace tf::jigsaw {

void Complete::Show() {
    if (Node* pic = node().Find("Panel/Hero/Picture"))
        if (auto* img = pic->GetComponent<Image>())
            img->sprite = "jigsaw_world_" + std::to_string(GameState::Get().chosenWorld);
    auto& player = PlayerInfo::Instance();
    player.PlayTimes(player.PlayTimes() + 1);
    Context::Current().scheduler.Delay(
        0.3, [] { AdsManager::Instance().ShowInterstitialAd(); }, &node());
    Bind("Replay", [this] {
        // Copied to a local before Close, because closing can destroy this dialog together with
        // its callback members; the call then runs from the copy.
        auto fn = onReplay;
        Close();
        if (fn) fn();
    });
    Bind("Next", [this] {
        auto fn = onNext;
        Close();
        if (fn) fn();
    });
}

// Back on the completion dialog goes on, as "next" does.
bool Complete::OnBack() {
    auto fn = onNext;
    Close();
    if (fn) fn();
    return true;
}

}  // namespace tf::jigsaw
