/*
 * Shares a text and pays coins when a reward waits. A press hides the badge, sends the text and
 * then asks `GiveReward`, which tests the same condition that `Refresh` uses for the badge.
 */
#include "progress/ShareButton.h"

#include "core/GameController.h"
#include "present/AudioManager.h"
#include "present/LocalizationManager.h"
#include "profile/PlayerInfo.h"
#include "services/ShareManager.h"

namespace tf {

void ShareButton::Refresh() {
    if (rewardObj) rewardObj->SetActive(RewardAvailable());
}

bool ShareButton::RewardAvailable() {
    // After today's reward, a share pays again only with the high-score flag set and a best above
    // 2000: 2000 pays nothing, 2001 pays.
    return !PlayerInfo::Instance().HasShownShareRewardPopupToday() ||
           (GameController::IsHighScore() != 0 && GameController::currentbestscore() > 2000);
}

std::string ShareButton::ShareText(bool gameOver) {
    auto& loc = LocalizationManager::Instance();
    if (!gameOver) return loc.GetTextByKey("ShareTip2");
    std::string mode = loc.GetTextByKey(std::string("ui.main.") + ModeName(GameController::GamePlayMode()));
    std::string score = std::to_string(GameController::currentscore());
    // English puts the score first; the other languages' sentences name the mode first.
    if (loc.languageType() == LanguageType::English) return loc.GetFormatTextByKey("ShareTip1", {score, mode});
    return loc.GetFormatTextByKey("ShareTip1", {mode, score});
}

void ShareButton::Press() {
    if (rewardObj) rewardObj->SetActive(false);
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick3, false, 1, 1);
    ShareManager::Instance().Share(ShareText(isGameOver), true, "", "", "");
    GiveReward();
}

void ShareButton::GiveReward() {
    if (!RewardAvailable()) return;
    // Both grounds for the reward are used up before the popup opens, so one new best cannot pay
    // twice.
    GameController::IsHighScore(0);
    PlayerInfo::Instance().HasShownShareRewardPopupToday(true);
    GameController::GetCoinRewardPopup(kReward);
}

}  // namespace tf
