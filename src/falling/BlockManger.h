#pragma once
#include <array>
#include <string>

#include "present/NewBlockData.h"

namespace tf {

// Holds the current block skin's cell sprites, from which the falling-block model takes its cell
// images at every restart (so a change of skin shows from the next restart).
class BlockManger {
  public:
    static constexpr const char* bgPath = "Block/";
    static constexpr const char* bgShopPath = "BlockShopBg/";

    // Takes the profile's skin.
    BlockManger();
    static BlockManger& Instance();

    BlockType currentBlockType = BlockType::Default;
    NewBlockData::Model currentBlock = NewBlockData::Get(BlockType::Default);
    // Sprite names: the base square, the cells of piece ids 1 to 7, the shop picture.
    std::string blockSprite;
    std::array<std::string, 8> blockSprites;  // [0] is blockSprite, [i] is block{i}Sprite
    std::string shopSprite;

    void SetBlockById(BlockType type);
    std::string GetShopSpriteById(BlockType type) const;
    // The cell sprite of a piece id (0 and anything unknown give the base square).
    const std::string& Square(int id) const;

  private:
    // The sprite at folder + name; the fallback (logged) when it is not drawn.
    static std::string LoadSriteByName(const std::string& name, const std::string& folder,
                                       const std::string& fallback);
};

}  // namespace tf
