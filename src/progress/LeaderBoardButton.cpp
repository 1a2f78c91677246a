/*
 * Opens the leaderboards and pays a one-time reward for signing in. The profile's
 * ShowLeaderBoardTimes rules both badge and reward: zero means still unpaid, and GetReward sets it
 * to 1 before asking for the reward dialog.
 */
#include "progress/LeaderBoardButton.h"

#include "core/GameController.h"
#include "engine/Context.h"
#include "present/AudioManager.h"
#include "profile/PlayerInfo.h"
#include "services/SocialManager.h"

namespace tf {

namespace {
// One reward per sign-in, however many buttons asked for it.
struct LeaderboardRewardSlot {
    bool subscribed = false;
};
}  // namespace

void LeaderBoardButton::Refresh() {
    if (rewardObj && !keepBadge) rewardObj->SetActive(PlayerInfo::Instance().ShowLeaderBoardTimes() == 0);
}

void LeaderBoardButton::Press() {
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick3, false, 1, 1);
    auto& social = SocialManager::Instance();
    if (PlayerInfo::Instance().ShowLeaderBoardTimes() != 0) {
        if (rewardObj) rewardObj->SetActive(false);
    } else if (!social.isAuthenticated) {
        // The slot is shared through the context, so presses on several buttons before a sign-in
        // add one subscription, not one each.
        auto& slot = Context::Current().Get<LeaderboardRewardSlot>();
        if (!slot.subscribed) {
            slot.subscribed = true;
            NodeHandle badge = rewardObj ? rewardObj->Handle() : NodeHandle{};
            SocialManager::AuthenticateEvent().Subscribe([badge] { GetReward(badge); });
        }
    }
    // Comes last, so a sign-in that starts from here finds the subscription in place.
    social.ShowLeaderboardsUI();
}

void LeaderBoardButton::GetReward(NodeHandle badge) {
    if (Context::HasCurrent()) Context::Current().Get<LeaderboardRewardSlot>().subscribed = false;
    // The badge's screen may be gone by now; the reward doesn't depend on it.
    if (Node* n = badge.Get()) n->SetActive(false);
    if (PlayerInfo::Instance().ShowLeaderBoardTimes() != 0) return;
    PlayerInfo::Instance().ShowLeaderBoardTimes(1);
    GameController::GetCoinRewardPopup(kReward);
}

}  // namespace tf
