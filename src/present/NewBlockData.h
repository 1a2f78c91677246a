#pragma once
#include <array>
#include <string>

#include "profile/BlockType.h"

namespace tf {

// The block-skin catalogue of the falling-block game: per skin its name, the eight cell sprites
// (base square and piece ids 1-7, under the skin folder "Block/"), the shop picture (under
// "BlockShopBg/"), the price and how it is unlocked.
class NewBlockData {
  public:
    enum class UnlockType { free = 0, tokens = 1, coins = 2, keys = 3 };
    struct Model {
        BlockType blockType = BlockType::Default;
        std::string name;
        std::array<std::string, 8> sprites;
        std::string shopSprite;
        int Price = 0;
        UnlockType unlockType = UnlockType::free;
    };

    static const Model& Get(BlockType type);
    // The skin shop's order.
    static const std::array<BlockType, 2>& BlocksOrder();
};

}  // namespace tf
