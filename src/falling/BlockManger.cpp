/*
 * Turns a block skin into sprite names that the catalog can find, starting with the profile's
 * skin. SetBlockById rebuilds the whole set at once, so the names always belong to one skin.
 */
#include "falling/BlockManger.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"
#include "profile/PlayerInfo.h"

namespace tf {

BlockManger::BlockManger() {
    currentBlockType = PlayerInfo::Instance().CurrentBlock();
    SetBlockById(currentBlockType);
}

BlockManger& BlockManger::Instance() {
    return Context::Current().Get<BlockManger>();
}

std::string BlockManger::LoadSriteByName(const std::string& name, const std::string& folder,
                                         const std::string& fallback) {
    std::string path = folder + name;
    if (Context::Current().sprites.Find(path)) return path;
    spdlog::warn("skin: no sprite '{}'; using '{}'", path, fallback);
    return fallback;
}

void BlockManger::SetBlockById(BlockType type) {
    currentBlockType = type;
    currentBlock = NewBlockData::Get(type);
    // The base square of the default skin is the last resort of every cell.
    const std::string lastResort = std::string(bgPath) + NewBlockData::Get(BlockType::Default).sprites[0];
    // The base square is resolved first because each numbered cell falls back to it: a missing
    // Square3 shows the skin's own base, and only a missing base shows the default skin's.
    blockSprite = LoadSriteByName(currentBlock.sprites[0], bgPath, lastResort);
    blockSprites[0] = blockSprite;
    for (size_t i = 1; i < blockSprites.size(); ++i)
        blockSprites[i] = LoadSriteByName(currentBlock.sprites[i], bgPath, blockSprite);
    shopSprite = GetShopSpriteById(type);
}

std::string BlockManger::GetShopSpriteById(BlockType type) const {
    // The fallback name is returned without a lookup of its own.
    return LoadSriteByName(NewBlockData::Get(type).shopSprite, bgShopPath,
                           std::string(bgShopPath) + NewBlockData::Get(BlockType::Default).shopSprite);
}

const std::string& BlockManger::Square(int id) const {
    // Index 0 is kept out of the range because blockSprite already holds that name.
    return id >= 1 && id <= 7 ? blockSprites[static_cast<size_t>(id)] : blockSprite;
}

}  // namespace tf
