#pragma once
#include "engine/render/SpriteCatalog.h"

namespace tf {

// Registers every sprite the game shows. Each one is drawn by code at whatever pixel size the
// renderer asks for, so textures stay crisp at any window scale.
void RegisterGameArt(SpriteCatalog& catalog);

}  // namespace tf
