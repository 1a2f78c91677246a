/*
 * Adapts the shared shop row to block skins by overriding its ownership, selection and
 * change-event hooks, with the skin's type as their key.
 */
#pragma once
#include "present/BlockSkins.h"
#include "shell/ShopItem.h"

namespace tf {

// A row of the skin shop.
class BlockItem : public ShopItem {
  public:
    BlockType type = BlockType::Default;

    void Init(const BlockSkins::Entry& entry);

  protected:
    bool Owned() const override;
    bool IsCurrent() const override;
    void RecordOwned() override;
    void MakeCurrent() override;
    Event<>& ChangedEvent(PlayerInfo& profile) const override;
};

}  // namespace tf
