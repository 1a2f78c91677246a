/*
 * Builds the scrollable achievements list from a hidden template row. A refresh discards the old
 * rows, copies the catalogue entries with current progress, moves waiting rewards to the front and
 * clones one row per entry. The rows then handle their own claims, while the popup handles
 * scrolling and closing.
 */
#include "progress/AchievementsPopup.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/scene/ScrollList.h"
#include "engine/scene/Widgets.h"
#include "progress/AchievementsItem.h"
#include "progress/AchievementsManager.h"
#include "ui/UIManager.h"

namespace tf {

void AchievementsPopup::OnCreated() {
    Bind("Close", [this] { OnClose(); });
    // The template stays in the tree as the source for cloning but must not show as a row itself.
    if (Node* t = Child(kTemplate)) t->SetActive(false);
}

void AchievementsPopup::Refresh() { Rebuild(); }

ScrollList* AchievementsPopup::List() const {
    Node* n = Child(kList);
    return n ? n->GetComponent<ScrollList>() : nullptr;
}

void AchievementsPopup::Rebuild() {
    // These are plain pointers to components on the rows destroyed below, so they are dropped
    // first, even when the rebuild stops early.
    rows_.clear();
    ScrollList* list = List();
    Node* templ = Child(kTemplate);
    if (!list || !list->Content() || !templ) return;
    Node* content = list->Content();
    for (auto& child : content->Children()) child->Destroy();
    auto& m = AchievementsManager::Instance();
    std::vector<AchievementsManager::Model> entries;
    for (auto type : AchievementsManager::AchievementsOrder()) {
        // A copy, so the progress written into it leaves the shared catalogue unchanged.
        auto e = m.Entry(type);
        e.currentValue = m.GetCurrentValue(type);
        e.hasReward = m.RateValue(type) >= 100 && m.GetAchievementsTypeReward(type) == 0 ? 1 : 0;
        entries.push_back(std::move(e));
    }
    // Stable, so each group keeps the display order.
    if (m.HasReward())
        std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.hasReward > b.hasReward; });
    for (auto& e : entries) {
        auto row = templ->Clone();
        row->SetName("Row" + std::to_string(e.achievementsType));
        row->localScale = {1, 1};
        content->AddChild(row);
        // The template is kept inactive, so its copy has to be switched on.
        row->SetActive(true);
        auto* item = row->AddComponent<AchievementsItem>();
        // Fill reads the model, so it must be set first.
        item->model = e;
        item->Fill();
        if (Node* b = row->Find("getRewardButton"))
            if (auto* button = b->GetComponent<Button>())
                button->clicked.Subscribe([item] { item->OnGetReward(); }, item);
        rows_.push_back(item);
    }
    list->Layout();
    list->ScrollTo(0);
}

void AchievementsPopup::Update(float) {
    auto* ui = UIManager::Find();
    // Arrow keys count only while this is the current screen, so a screen on top of it does not
    // scroll the list underneath.
    if (!isShow || !ui || ui->CurrentScreen() != this) return;
    auto& input = Context::Current().input;
    ScrollList* list = List();
    if (!list) return;
    constexpr float kStep = 150;
    if (input.GetKeyDown(Key::Down)) list->ScrollBy(kStep);
    if (input.GetKeyDown(Key::Up)) list->ScrollBy(-kStep);
}

void AchievementsPopup::OnClose() {
    Click();
    Manager().PushScreen(UIScreens::MainScreenUI);
}

}  // namespace tf
