#pragma once
#include <string>

#include "engine/render/SpriteCatalog.h"
#include "engine/util/Math.h"

namespace tf {

// The star-pop sprites, drawn by code: stars per colour (normal and highlighted), the
// key cursor, the combo badges, the pass ribbon, the picker arrow and the item icons.
class PopArt {
  public:
    static void Register(SpriteCatalog& catalog);
    // Sprite names by rule colour 0 .. 4.
    static std::string StarSprite(int color, bool selected);
    // The pop effect's tint for a rule colour (white for any other).
    static Color GetColor(int color);
};

}  // namespace tf
