#pragma once
#include "present/BlockSkins.h"

namespace tf {

// The skin shop's view of the falling-block skins: the catalogue's offer and the skin service.
class FallingBlockSkins : public BlockSkins {
  public:
    std::vector<Entry> BlocksOrder() const override;
    void SetBlockById(BlockType type) override;
    std::string GetShopSpriteById(BlockType type) const override;
};

}  // namespace tf
