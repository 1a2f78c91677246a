#pragma once
#include <optional>
#include <string_view>

namespace tf {

enum class BlockType : int { Default = 0, Block2 = 1 };

inline constexpr BlockType kAllBlockTypes[] = {BlockType::Default, BlockType::Block2};

// The member name, which is what the preferences hold.
const char* BlockTypeName(BlockType type);
// Stored names are matched ignoring letter case.
std::optional<BlockType> BlockTypeFromName(std::string_view name);

}  // namespace tf
