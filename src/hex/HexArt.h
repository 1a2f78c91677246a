#pragma once
#include <string>
#include <vector>

#include "grid/BlockImageDetails.h"

namespace tf {

class SpriteCatalog;

// The hex board's cells, drawn by code: pointy-topped hexagons in the house bevel, one filled and
// one broken sprite per block colour, the empty cell and the coin cell. Each sprite fills a whole
// hexagon tile with a hairline margin, so neighbouring cells show a thin gap.
class HexArt {
  public:
    static constexpr const char* kEmpty = "hexcell_empty";
    static constexpr const char* kCoin = "hexcell_coin";
    static constexpr const char* kBoardPanel = "hexboard_panel";
    // Frame of every sprite, in drawing units (a regular pointy hexagon's proportions).
    static constexpr float kWidth = 52;
    static constexpr float kHeight = 60;

    static void Register(SpriteCatalog& catalog);
    // The hex board's sprite table: "hexcell_<colour>" and "hexcell_<colour>_broken".
    static std::vector<BlockImageDetails> ImageList();
};

}  // namespace tf
