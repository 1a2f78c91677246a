/*
 * Builds the fixed table of block skins on the first lookup and hands out references into it,
 * which stay valid until the program exits.
 */
#include "present/NewBlockData.h"

namespace tf {

namespace {

NewBlockData::Model Skin(BlockType type, const char* name, const std::string& folder, const char* shop,
                         int price, NewBlockData::UnlockType unlock) {
    NewBlockData::Model m;
    m.blockType = type;
    m.name = name;
    m.sprites[0] = folder + "/Square";
    for (int i = 1; i <= 7; ++i) m.sprites[static_cast<size_t>(i)] = folder + "/Square" + std::to_string(i);
    m.shopSprite = shop;
    m.Price = price;
    m.unlockType = unlock;
    return m;
}

}  // namespace

const NewBlockData::Model& NewBlockData::Get(BlockType type) {
    static const Model skins[] = {
        Skin(BlockType::Default, "BlockDefault", "default", "BlockDefault", 0, UnlockType::free),
        Skin(BlockType::Block2, "Block2", "Block2", "BlockBlock2", 500, UnlockType::coins),
    };
    // Relies on the row order above, Default at 0 and Block2 at 1. A type other than Block2 gets
    // the default skin, so a lookup cannot fail.
    return type == BlockType::Block2 ? skins[1] : skins[0];
}

const std::array<BlockType, 2>& NewBlockData::BlocksOrder() {
    static const std::array<BlockType, 2> order = {BlockType::Default, BlockType::Block2};
    return order;
}

}  // namespace tf
