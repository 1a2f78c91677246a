#pragma once
#include <vector>

#include "ui/ShellScreen.h"

namespace tf {

class ScrollList;
class ShopItem;

// A looks shop screen: rows made from the layout's "RowTemplate" inside the scroll list "List",
// a back button, and keys (up and down move the focus, enter presses the focused row's button).
class ShopUI : public ShellScreen {
  public:
    static constexpr const char* kTemplate = "Panel/RowTemplate";
    static constexpr const char* kList = "Panel/List";

    const std::vector<ShopItem*>& Rows() const { return rows_; }
    int Focus() const { return focus_; }
    bool OnBackKey() override;
    virtual void OnBack() = 0;
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }

  protected:
    void OnCreated() override;
    void Refresh() override;
    // Adds one row per item; `make` turns a fresh row node into its item.
    template <class Fn>
    void BuildRows(int count, Fn make);

  private:
    void Build(int count, const std::function<ShopItem*(Node&, int)>& make);
    void ShowFocus();
    std::vector<ShopItem*> rows_;
    int focus_ = 0;
};

template <class Fn>
void ShopUI::BuildRows(int count, Fn make) {
    Build(count, make);
}

}  // namespace tf
