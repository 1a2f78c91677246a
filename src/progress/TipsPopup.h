#pragma once
#include <deque>
#include <optional>

#include "engine/time/Routine.h"
#include "progress/AchievementsType.h"
#include "ui/ShellScreen.h"

namespace tf {

// The achievement announcement: a banner under the top bar that takes no pointer input, so play
// goes on beneath it. Announcements made while one shows wait their turn, 2 s each.
class TipsPopup : public ShellScreen {
public:
    static constexpr float kShowSeconds = 2.0f;
    enum class ShowTipType { Achievement = 0, Other = 1 };

    void Awake() override;
    // What UIManager::ShowTipsPopup hands over just before it opens the popup.
    void SetTip(int showTipType, int achievement);
    void Open() override;
    void CloseAndNoOpenPreWind(bool isSetCurrent) override;

    const std::deque<AchievementsType>& Waiting() const { return waiting_; }
    bool Showing() const { return showing_.has_value(); }
    AchievementsType Current() const { return showing_.value_or(AchievementsType::PrimaryBrixel); }

protected:
    void Refresh() override {}

private:
    void ShowNext();
    Routine CloseLater();
    std::deque<AchievementsType> waiting_;
    std::optional<AchievementsType> showing_;
};

}  // namespace tf
