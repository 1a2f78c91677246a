#pragma once
#include "grid/BlockData.h"

namespace tf {

// A bomb on a cell: `counter` moves are left before it explodes.
struct BombModedetails {
    BlockData block;
    int counter = 0;
};

}  // namespace tf
