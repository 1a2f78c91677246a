#pragma once
#include <array>
#include <string>

#include "grid/BlockColorName.h"
#include "grid/BlockShape.h"

namespace tf {

// A shape template of a tray list.
struct Block {
    // Unique within its list; a tray copy carries it with "(Clone)".
    std::string name;
    // The weight at each probability level (the hex lists use the first three).
    std::array<int, 4> blockProbability{};
    BlockShape ObjectDetails;
    // Scale of the inner drawing, restored when a dragged copy returns to the tray.
    float OrigionalScale = 1;
    // Authoring data; NONE for a multi-coloured template.
    BlockColorName thisBlockColorName = BlockColorName::NONE;
};

}  // namespace tf
