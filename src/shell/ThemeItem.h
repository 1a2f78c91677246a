#pragma once
#include "present/ThemeData.h"
#include "shell/ShopItem.h"

namespace tf {

// A row of the theme shop.
class ThemeItem : public ShopItem {
  public:
    ThemeType type = ThemeType::Default;
    ThemeData::UnlockType unlockType = ThemeData::UnlockType::free;

    // Fills the row from the catalogue entry of `theme`.
    void Init(ThemeType theme);

  protected:
    bool Owned() const override;
    bool IsCurrent() const override;
    void RecordOwned() override;
    void MakeCurrent() override;
    Event<>& ChangedEvent(PlayerInfo& profile) const override;
    bool ShowsCoin() const override { return true; }
};

}  // namespace tf
