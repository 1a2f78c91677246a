/*
 * Runs a list of shop rows that a derived screen fills: OnCreated hides the template row, Build
 * clones it for each item, and Refresh brings coins, buttons and focus up to date. Update turns
 * key presses into focus moves or a press on the focused row. A derived OnCreated has to call this
 * one and then BuildRows.
 */
#include "shell/ShopUI.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/scene/ScrollList.h"
#include "services/AdsManager.h"
#include "shell/ShopItem.h"
#include "ui/UIManager.h"

namespace tf {

void ShopUI::OnCreated() {
    Bind("Back", [this] {
        Click();
        OnBack();
    });
    if (Node* t = Child(kTemplate)) t->SetActive(false);
}

void ShopUI::Build(int count, const std::function<ShopItem*(Node&, int)>& make) {
    Node* templ = Child(kTemplate);
    Node* listNode = Child(kList);
    ScrollList* list = listNode ? listNode->GetComponent<ScrollList>() : nullptr;
    if (!templ || !list || !list->Content()) return;
    for (int i = 0; i < count; ++i) {
        // OnCreated hid the template, so the copy is switched on below. A null from make leaves
        // the row in the list but out of rows_, without refresh or focus.
        auto row = templ->Clone();
        row->SetName("Row" + std::to_string(i));
        row->localScale = {1, 1};
        list->Content()->AddChild(row);
        row->SetActive(true);
        if (ShopItem* item = make(*row, i)) rows_.push_back(item);
    }
    list->Layout();
    list->ScrollTo(0);
}

void ShopUI::Refresh() {
    AdsManager::Instance().HideBanner();
    Manager().SetTotalCoinUI();
    for (ShopItem* row : rows_) row->UpdateSectectButton();
    focus_ = 0;
    ShowFocus();
}

bool ShopUI::OnBackKey() {
    OnBack();
    return true;
}

void ShopUI::Update(float) {
    auto* ui = UIManager::Find();
    // The empty check keeps rows_[focus_] in range, and the moves below clamp: with three rows,
    // Down at index 2 stays at 2.
    if (!isShow || !ui || ui->CurrentScreen() != this || rows_.empty()) return;
    auto& input = Context::Current().input;
    const int last = static_cast<int>(rows_.size()) - 1;
    if (input.GetKeyDown(Key::Down)) {
        focus_ = std::min(focus_ + 1, last);
        ShowFocus();
    }
    if (input.GetKeyDown(Key::Up)) {
        focus_ = std::max(focus_ - 1, 0);
        ShowFocus();
    }
    if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space)) rows_[focus_]->Activate();
}

void ShopUI::ShowFocus() {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (Node* f = rows_[i]->node().Find("Focus")) f->SetActive(static_cast<int>(i) == focus_);
    Node* listNode = Child(kList);
    if (auto* list = listNode ? listNode->GetComponent<ScrollList>() : nullptr)
        if (!rows_.empty()) list->ScrollIntoView(rows_[focus_]->nodePtr());
}

}  // namespace tf
