/*
 * Ties cell colours to the names of their whole and broken sprites, and looks the table up by
 * colour or by sprite name. The three lookups scan the list they are given from the front, so the
 * first matching entry wins and a caller can pass a table of its own.
 */
#include "grid/BlockImageDetails.h"

#include <spdlog/spdlog.h>

namespace tf {

std::vector<BlockImageDetails> DefaultBlockImageList() {
    return {
        {BlockColorName::RED, "red", "red_broken"},
        {BlockColorName::GREEN, "green", "green_broken"},
        {BlockColorName::BLUE, "blue", "blue_broken"},
        {BlockColorName::PURPLE, "purple", "purple_broken"},
        {BlockColorName::YELLOW, "yellow", "yellow_broken"},
        {BlockColorName::ORANGE, "orange", "orange_broken"},
        {BlockColorName::BROWN, "brown", "brown_broken"},
    };
}

std::string BlockSprite(const std::vector<BlockImageDetails>& list, BlockColorName color) {
    for (const BlockImageDetails& entry : list)
        if (entry.blockColorName == color) return entry.sprite;
    spdlog::error("no block sprite configured for colour {}", BlockColorNameText(color));
    return "";
}

std::optional<std::string> BlockBrokenSprite(const std::vector<BlockImageDetails>& list,
                                             const std::string& spriteName) {
    for (const BlockImageDetails& entry : list)
        if (entry.sprite == spriteName) return entry.spriteBroken;
    return std::nullopt;
}

// Whole and broken sprites share a number: "blue" and "blue_broken" both give 2, the value of
// BLUE. An entry for NONE is passed over, so its sprite does not count as a symbol.
int BlockSymbol(const std::vector<BlockImageDetails>& list, const std::string& spriteName) {
    // The symbols are numbered like the colours.
    for (const BlockImageDetails& entry : list)
        if (entry.blockColorName != BlockColorName::NONE &&
            (entry.sprite == spriteName || entry.spriteBroken == spriteName))
            return static_cast<int>(entry.blockColorName);
    return -1;
}

}  // namespace tf
