#pragma once
#include <optional>
#include <string_view>

namespace tf {

// Cell colours, stored in the saved game by name. NONE is an empty cell.
enum class BlockColorName : int {
    RED = 0,
    GREEN = 1,
    BLUE = 2,
    PURPLE = 3,
    YELLOW = 4,
    ORANGE = 5,
    BROWN = 6,
    NONE = 7
};

const char* BlockColorNameText(BlockColorName color);
// An empty text reads as RED (as the saved games have it); an unknown name gives nothing.
std::optional<BlockColorName> ParseBlockColorName(std::string_view text);

}  // namespace tf
