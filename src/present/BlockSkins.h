#pragma once
#include <memory>
#include <string>
#include <vector>

#include "profile/BlockType.h"

namespace tf {

class Context;

// What the skin shop needs of the game that draws block skins: the offered skins and the skin
// service's two calls. The game that owns skins installs its own with Install; until one does,
// a stand-in lists the two skins and only records the choice in the profile.
class BlockSkins {
  public:
    struct Entry {
        BlockType type = BlockType::Default;
        std::string name;  // shown under "ui.block." + the type's name
        int Price = 0;
        bool free = false;
    };

    virtual ~BlockSkins() = default;
    // In the skin shop's order.
    virtual std::vector<Entry> BlocksOrder() const = 0;
    virtual void SetBlockById(BlockType type) = 0;
    virtual std::string GetShopSpriteById(BlockType type) const = 0;

    // The current Context's skins (the stand-in when none is installed).
    static BlockSkins& Instance();
    static void Install(Context& ctx, std::unique_ptr<BlockSkins> skins);
};

}  // namespace tf
