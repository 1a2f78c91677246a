/*
 * Converts block colours to and from their names, with unknown numbers written as NONE and empty
 * text read as RED.
 */
#include "grid/BlockColorName.h"

namespace tf {

namespace {
// Order must match the enum's values, which serve as indices.
constexpr const char* kNames[] = {"RED", "GREEN", "BLUE", "PURPLE", "YELLOW", "ORANGE", "BROWN", "NONE"};
}

const char* BlockColorNameText(BlockColorName color) {
    int i = static_cast<int>(color);
    return (i >= 0 && i < 8) ? kNames[i] : "NONE";
}

std::optional<BlockColorName> ParseBlockColorName(std::string_view text) {
    if (text.empty()) return BlockColorName::RED;
    for (int i = 0; i < 8; ++i)
        if (text == kNames[i]) return static_cast<BlockColorName>(i);
    return std::nullopt;
}

}  // namespace tf
