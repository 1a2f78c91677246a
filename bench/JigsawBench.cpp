// Jigsaw drag budget: one pointer move runs CheckMatch (nearest free slot, then GetMatchPositions)
// on the largest level; it must stay far under 20 us so a drag keeps its frame.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "jigsaw/TileRegion.h"

using namespace tf;
using namespace tf::jigsaw;

namespace {

std::optional<GameLevel> LargestLevel() {
    std::optional<GameLevel> best;
    for (int l = 1; l <= 60; ++l) {
        std::ifstream in(std::string(TENFOLD_SOURCE_DATA_DIR) + "/Levels/World_4/Level_" + std::to_string(l) +
                         ".json");
        std::stringstream text;
        text << in.rdbuf();
        std::string reason;
        auto level = GameLevel::FromJson(text.str(), reason);
        if (level && (!best || level->cells.size() + level->pieceDefs.size() >
                                   best->cells.size() + best->pieceDefs.size()))
            best = level;
    }
    return best;
}

void BM_JigsawPointerMove(benchmark::State& state) {
    auto level = LargestLevel();
    if (!level) {
        state.SkipWithError("no level data");
        return;
    }
    TileRegion region;
    region.Load(*level, {});
    // The biggest piece, dragged along a path over the whole board.
    size_t biggest = 0;
    for (size_t i = 0; i < region.pieces.size(); ++i)
        if (region.pieces[i].TileCount() > region.pieces[biggest].TileCount()) biggest = i;
    Piece& piece = region.pieces[biggest];
    std::vector<Vec2> path;
    for (int i = 0; i < 256; ++i)
        path.push_back({static_cast<float>(i * 37 % 620), static_cast<float>(i * 53 % 580)});
    size_t k = 0;
    int matched = 0;
    for (auto _ : state) {
        matched += region.CheckMatch(piece, path[k++ & 255], 1.0f) ? 1 : 0;
        benchmark::DoNotOptimize(piece.matches.data());
    }
    state.counters["matched"] = matched;
}
BENCHMARK(BM_JigsawPointerMove);

}  // namespace
