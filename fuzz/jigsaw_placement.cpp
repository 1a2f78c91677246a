// A level's saved placement: a parsed placement round-trips, and laying it on a shipped level either
// places it or drops it whole with a reason.
#include "jigsaw/GameLevel.h"
#include "jigsaw/LevelPrefs.h"
#include "jigsaw/TileRegion.h"
#include "support/FuzzSupport.h"

using namespace tf::jigsaw;

namespace {

// Parsed once, on the first call, and then shared by all later inputs through a const reference.
// The level is fixed, so only the placement varies between runs.
const GameLevel& Level() {
    static GameLevel level = [] {
        std::string reason;
        auto l = GameLevel::Parse("2,2|3,1|3,2|3,3|4,2|4,3|4,4|5,2",
                                  "4,3-5,2-1,6|3,1-2,2-4,2-8,6|3,3-3,2-4,4-4,6", reason);
        tf::fuzz::Check(l.has_value(), "the fixture level does not parse: " + reason);
        return *l;
    }();
    return level;
}

// The comparison goes by position, so the same pieces in another order count as different. The
// size test comes first because the loop indexes both lists with one counter.
bool Same(const LevelPrefs& a, const LevelPrefs& b) {
    if (a.piecesPrefs.size() != b.piecesPrefs.size()) return false;
    for (size_t i = 0; i < a.piecesPrefs.size(); ++i)
        if (a.piecesPrefs[i].id != b.piecesPrefs[i].id ||
            a.piecesPrefs[i].boardPosition != b.piecesPrefs[i].boardPosition)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (tf::fuzz::Quiet(), true);
    (void)quiet;
    std::string reason;
    auto prefs = LevelPrefs::FromJson(tf::fuzz::Text(data, size), reason);
    // Text that is refused ends the run here, as there is nothing to write back or lay out.
    if (!prefs) return 0;
    std::string text = prefs->ToJson();
    auto again = LevelPrefs::FromJson(text, reason);
    tf::fuzz::Check(again.has_value(), "a written placement does not parse: " + reason);
    tf::fuzz::Check(Same(*prefs, *again), "the placement changed over a round trip: " + text);

    TileRegion region;
    // An empty string means that nothing was dropped. Otherwise no piece may be on the board and
    // the region's own placement list must be empty, so a half-applied placement fails.
    std::string dropped = region.Load(Level(), *prefs);
    for (auto& piece : region.pieces)
        if (!dropped.empty())
            tf::fuzz::Check(!piece.OnBoard(), "a dropped placement left a piece on the board");
    if (!dropped.empty())
        tf::fuzz::Check(region.levelPrefs.piecesPrefs.empty(), "a dropped placement was kept");
    return 0;
}
