#pragma once
#include <vector>

#include "engine/util/Math.h"
#include "grid/BlockShapeDetails.h"

namespace tf {

// The cells of a shape template.
struct BlockShape {
    // Authoring data; no rule reads them.
    int blockID = 0;
    int totalBlocks = 0;
    int totalRows = 0;
    int totalColumns = 0;
    std::vector<BlockShapeDetails> objectBlocksids;
    // The hint colour of the drag preview.
    Color blockColor;
    // The probe's place in the shape's drawing: the centre of the probe cell relative to the
    // drawing's centre, in cells (x right, y up). A cell with offset (r, c) is drawn at
    // ColliderObject + (c, -r).
    Vec2 ColliderObject;
};

}  // namespace tf
