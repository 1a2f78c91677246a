/*
 * Fills a skin's shop row from its catalogue entry and answers the row's questions from the
 * player's profile. Init must run first, because the other methods act on the type it stores.
 */
#include "shell/BlockItem.h"

#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

void BlockItem::Init(const BlockSkins::Entry& entry) {
    type = entry.type;
    buyPrice = entry.Price;
    isFree = entry.free;
    Setup(BlockSkins::Instance().GetShopSpriteById(type),
          UIManager::Localize(std::string("ui.block.") + BlockTypeName(type)));
}

bool BlockItem::Owned() const {
    return PlayerInfo::Instance().GetBlockUnLocked(type);
}

bool BlockItem::IsCurrent() const {
    return PlayerInfo::Instance().CurrentBlock() == type;
}

void BlockItem::RecordOwned() {
    PlayerInfo::Instance().SetBlockUnLocked(type);
}

void BlockItem::MakeCurrent() {
    // The profile holds the choice that IsCurrent reads back; BlockSkins needs its own call to
    // switch to the skin.
    PlayerInfo::Instance().CurrentBlock(type);
    BlockSkins::Instance().SetBlockById(type);
}

Event<>& BlockItem::ChangedEvent(PlayerInfo& profile) const {
    return profile.onBlockChanged;
}

}  // namespace tf
