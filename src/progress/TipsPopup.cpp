#include "progress/TipsPopup.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "present/LocalizationManager.h"
#include "progress/AchievementsManager.h"
#include "ui/UIManager.h"

namespace tf {

namespace {
constexpr const char* kMedals[] = {"medal_bronze", "medal_silver", "medal_gold", "medal_platinum", "medal_diamond"};
}

void TipsPopup::Awake() {
    // The screen stack hands the tip over through this seam before it opens the popup.
    if (UIManager* m = UIManager::Find())
        m->setTipPopup = [](BaseUI* popup, int type, int achievement) {
            if (auto* tip = dynamic_cast<TipsPopup*>(popup)) tip->SetTip(type, achievement);
        };
}

void TipsPopup::SetTip(int showTipType, int achievement) {
    if (showTipType != static_cast<int>(ShowTipType::Achievement)) return;
    auto type = AchievementsTypeFromId(achievement);
    if (!type || !AchievementsManager::InOrder(*type)) return;
    waiting_.push_back(*type);
}

void TipsPopup::Open() {
    // A tip that is already up keeps its time; the new one waits in the queue.
    if (isShow || waiting_.empty()) return;
    BaseUI::Open();
    ShowNext();
}

void TipsPopup::ShowNext() {
    showing_ = waiting_.front();
    waiting_.pop_front();
    const auto& entry = AchievementsManager::Instance().Entry(*showing_);
    SetText("Banner/Title", UIManager::Localize("AchievementTips"));
    SetText("Banner/Name", entry.title);
    if (Node* icon = Child("Banner/Medal"))
        if (auto* image = icon->GetComponent<Image>())
            image->sprite = kMedals[std::clamp(entry.medalLevel, 0, 4)];
    Context::Current().scheduler.Start(CloseLater(), nodePtr());
}

Routine TipsPopup::CloseLater() {
    co_await Wait(kShowSeconds);
    // The routine dies with the banner, so a tip closed early is never closed twice.
    if (!waiting_.empty()) {
        ShowNext();
        co_return;
    }
    auto* ui = UIManager::Find();
    CloseAndNoOpenPreWind(ui && ui->CurrentScreen() == this);
}

void TipsPopup::CloseAndNoOpenPreWind(bool isSetCurrent) {
    showing_.reset();
    waiting_.clear();
    BaseUI::CloseAndNoOpenPreWind(isSetCurrent);
}

}  // namespace tf
