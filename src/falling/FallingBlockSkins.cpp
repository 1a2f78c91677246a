/*
 * Adapts the skin catalogue and the skin service to the interface the shop uses, keeping no state
 * of its own.
 */
#include "falling/FallingBlockSkins.h"

#include "falling/BlockManger.h"
#include "present/NewBlockData.h"

namespace tf {

std::vector<BlockSkins::Entry> FallingBlockSkins::BlocksOrder() const {
    std::vector<Entry> out;
    for (BlockType type : NewBlockData::BlocksOrder()) {
        const auto& m = NewBlockData::Get(type);
        // The price is passed on whatever the unlock type; only the free type sets the last field.
        out.push_back({type, m.name, m.Price, m.unlockType == NewBlockData::UnlockType::free});
    }
    return out;
}

void FallingBlockSkins::SetBlockById(BlockType type) {
    BlockManger::Instance().SetBlockById(type);
}

std::string FallingBlockSkins::GetShopSpriteById(BlockType type) const {
    return BlockManger::Instance().GetShopSpriteById(type);
}

}  // namespace tf
