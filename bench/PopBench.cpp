// Star pop: the rule work of one tap on a full 10 x 10 board (group search, score, removal,
// compaction, the saved text and the end check), without the screen's timing.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Context.h"
#include "engine/util/Random.h"
#include "pop/GameManager.h"
#include "profile/PlayerInfo.h"

using namespace tf;

namespace {

// A full board whose bottom-left corner starts a group of `groupSize` stars of colour 0 laid out
// row by row; the rest is a seeded mix of colours 1 to 4.
std::vector<GameManager::StarRecord> FullBoard(int groupSize) {
    Random rng(7);
    std::vector<GameManager::StarRecord> cells;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            int i = y * 10 + x;
            cells.push_back({x, y, i < groupSize ? 0 : rng.Range(1, 5)});
        }
    return cells;
}

void BM_PopTapFullBoard(benchmark::State& state) {
    Context ctx;
    PlayerInfo::Instance().PopPlayedBefore(3);
    GameManager game(ctx);
    game.gameState = emGameState::GamePlay;
    const auto board = FullBoard(static_cast<int>(state.range(0)));
    int points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.SetBoard(board);
        state.ResumeTiming();
        points = game.PopAt(0, 0);
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = points;
}
BENCHMARK(BM_PopTapFullBoard)->Arg(2)->Arg(12)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
