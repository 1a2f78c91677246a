/*
 * Converts block skins to their stored names and back; the reverse lookup walks kAllBlockTypes, so
 * a skin absent from that list never parses.
 */
#include "profile/BlockType.h"

#include "profile/NameMatch.h"

namespace tf {

const char* BlockTypeName(BlockType type) {
    switch (type) {
        case BlockType::Default:
            return "Default";
        case BlockType::Block2:
            return "Block2";
    }
    return "Block2";
}

std::optional<BlockType> BlockTypeFromName(std::string_view name) {
    for (BlockType t : kAllBlockTypes)
        if (EqualsIgnoringCase(name, BlockTypeName(t))) return t;
    return std::nullopt;
}

}  // namespace tf
