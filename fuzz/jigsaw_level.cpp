// Jigsaw level texts: a level that parses writes back to one that parses the same.
#include "jigsaw/GameLevel.h"
#include "jigsaw/TileRegion.h"
#include "support/FuzzSupport.h"

using namespace tf::jigsaw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (tf::fuzz::Quiet(), true);
    (void)quiet;
    std::string reason;
    auto level = GameLevel::FromJson(tf::fuzz::Text(data, size), reason);
    if (!level) {
        // FromJson has to fill in the reason whenever it returns no level.
        tf::fuzz::Check(!reason.empty(), "a refused level names no reason");
        return 0;
    }
    // The comparison is between the two parsed levels, not between the texts, so the input may be
    // laid out differently from what ToJson writes. Positions and pieces must be equal, while
    // cells and piece definitions are compared by count only.
    std::string text = level->ToJson();
    auto again = GameLevel::FromJson(text, reason);
    tf::fuzz::Check(again.has_value(), "a written level does not parse: " + reason);
    tf::fuzz::Check(again->positions == level->positions && again->pieces == level->pieces &&
                        again->cells.size() == level->cells.size() &&
                        again->pieceDefs.size() == level->pieceDefs.size(),
                    "the level changed over a round trip: " + text);
    // Loaded with an empty placement, the region must still hold one piece for each definition.
    TileRegion region;
    region.Load(*level, LevelPrefs{});
    tf::fuzz::Check(region.pieces.size() == level->pieceDefs.size(), "a parsed level lost pieces");
    return 0;
}
