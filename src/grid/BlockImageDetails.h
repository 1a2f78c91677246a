#pragma once
#include <optional>
#include <string>
#include <vector>

#include "grid/BlockColorName.h"

namespace tf {

// One entry of the sprite table: the filled-cell sprite of a colour and its break-effect sprite.
struct BlockImageDetails {
    BlockColorName blockColorName = BlockColorName::RED;
    std::string sprite;
    std::string spriteBroken;
};

// The table of the game's block art, one entry per colour.
std::vector<BlockImageDetails> DefaultBlockImageList();
// The sprite of the first entry of `color`; "" (logged) when the table has none.
std::string BlockSprite(const std::vector<BlockImageDetails>& list, BlockColorName color);
// The broken sprite of the first entry whose sprite is `spriteName`; none for the empty-cell,
// dynamite and coin sprites.
std::optional<std::string> BlockBrokenSprite(const std::vector<BlockImageDetails>& list,
                                             const std::string& spriteName);

// The colour symbol of a block sprite (whole or broken) of the table; -1 for any other sprite.
int BlockSymbol(const std::vector<BlockImageDetails>& list, const std::string& spriteName);

}  // namespace tf
