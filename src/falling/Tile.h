#pragma once
#include "engine/util/Math.h"

namespace tf {

// One piece template: a 3 x 4 grid [tx][ty] holding the piece id or 0, placed with its cell (1, 1)
// on the pivot.
struct Tile {
    int arrTile[3][4] = {};
    int rotTile = 0;  // always 0; kept for the stored form of the templates
    Color colTile;
};

}  // namespace tf
