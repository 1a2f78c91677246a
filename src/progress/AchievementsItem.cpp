/*
 * Shows one achievement as a list row and handles the claim of its reward. The popup sets the
 * model and then fills the row; a click on the reward button checks the stored state again,
 * switches the row to claimed, records that and opens the coin dialog.
 */
#include "progress/AchievementsItem.h"

#include <algorithm>
#include <string>

#include "core/GameController.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "present/AudioManager.h"
#include "present/LocalizationManager.h"

namespace tf {

void AchievementsItem::SetLabel(const char* path, const std::string& text) const {
    // A row without this node or its Text is skipped quietly.
    if (Node* n = node().Find(path))
        if (auto* t = n->GetComponent<Text>()) t->text = text;
}

void AchievementsItem::Show(const char* path, bool shown) const {
    if (Node* n = node().Find(path)) n->SetActive(shown);
}

void AchievementsItem::Fill() {
    auto& m = AchievementsManager::Instance();
    auto type = static_cast<AchievementsType>(model.achievementsType);
    // Progress and claim state come from the manager, not from the model's currentValue and
    // hasReward, which were copied when the list was built.
    int rate = m.RateValue(type);
    bool claimed = m.GetAchievementsTypeReward(type) != 0;
    auto& loc = LocalizationManager::Instance();
    SetLabel("TitleText", model.title);
    SetLabel("subTitleText", model.subtitle);
    SetLabel("rateText", loc.GetFormatTextByKey("AchievementsRate", static_cast<long long>(rate)));
    SetLabel("rewardText", loc.GetFormatTextByKey("AchievementReward", static_cast<long long>(model.RewardValue)));
    // Rows are copies of a template, whose text ids do not come along.
    SetLabel("getRewardButton/Label", loc.GetTextByKey("ui.achievements.claim"));
    SetLabel("completedObj/Label", loc.GetTextByKey("ui.achievements.claimed"));
    Show("completedObj", claimed);
    Show("getRewardButton", rate >= 100 && !claimed);
    if (Node* bg = node().Find("itemBg"))
        if (auto* image = bg->GetComponent<Image>()) image->sprite = kMedals[std::clamp(model.medalLevel, 0, 4)];
    if (Node* bar = node().Find("Bar/Fill"))
        if (auto* image = bar->GetComponent<Image>()) image->fillAmount = static_cast<float>(rate) / 100.0f;
}

void AchievementsItem::OnGetReward() {
    auto& m = AchievementsManager::Instance();
    auto type = static_cast<AchievementsType>(model.achievementsType);
    // The stored state decides, not the button's visibility, so a second click after a claim pays
    // nothing.
    if (m.GetAchievementsTypeReward(type) != 0 || m.RateValue(type) < 100) return;
    // The row is switched by hand because Fill is not run again here; its place in the list stays
    // until the next rebuild.
    Show("getRewardButton", false);
    Show("completedObj", true);
    // Recorded before the dialog opens, so the claim is already stored while the dialog is up.
    m.SetAchievementsTypeReward(type, 1);
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick3);
    GameController::GetCoinRewardPopup(model.RewardValue);
}

}  // namespace tf
