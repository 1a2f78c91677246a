#pragma once
#include <vector>

#include "engine/scene/Node.h"
#include "ui/ShellScreen.h"

namespace tf {

class AchievementsItem;
class ScrollList;

// The achievements list, rebuilt on every open: rows whose reward waits come first, each group in
// display order. Arrow keys scroll it.
class AchievementsPopup : public ShellScreen {
public:
    static constexpr const char* kList = "Panel/List";
    static constexpr const char* kTemplate = "Panel/RowTemplate";

    const std::vector<AchievementsItem*>& Rows() const { return rows_; }
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }

protected:
    void OnCreated() override;
    void Refresh() override;

private:
    void Rebuild();
    void OnClose();
    ScrollList* List() const;
    std::vector<AchievementsItem*> rows_;
};

}  // namespace tf
