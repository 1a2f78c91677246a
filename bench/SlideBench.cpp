// Slide model: the rule work of one turn cycle on a crowded 10 x 13 board (gravity to rest,
// full-row detection, a row raise with a new bottom row, gravity and detection again).
#include <benchmark/benchmark.h>

#include "engine/util/Random.h"
#include "slide/SlideBoard.h"

using namespace tf;

namespace {

// Twelve drawn rows at `level`, each pushed up by the next, so the board holds bricks up to row 11
// with gaps for gravity to fill; no row is full. Level 1 draws the most bricks (widths 1-2).
SlideBoard CrowdedBoard(int level) {
    SlideBoard board;
    Random random(3);
    for (int i = 0; i < 12; ++i) {
        board.Raise();
        board.CreateBrick(random, level);
    }
    return board;
}

int SettleAll(SlideBoard& board) {
    board.SetFalling(true);
    int passes = 0;
    while (!board.FallStep().empty()) ++passes;
    board.SetFalling(false);
    return passes;
}

void BM_SlideTurnCycleRules(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const SlideBoard start = CrowdedBoard(level);
    Random random(11);
    size_t rows = 0;
    for (auto _ : state) {
        SlideBoard board = start;  // the copy is part of the measured time: an upper bound
        SettleAll(board);
        rows += board.GetClearRows().size();
        board.Raise();
        board.CreateBrick(random, level);
        SettleAll(board);
        rows += board.GetClearRows().size();
        benchmark::DoNotOptimize(board.ToppedOut());
    }
    benchmark::DoNotOptimize(rows);
    state.counters["bricks"] = static_cast<double>(start.Bricks().size());
}
BENCHMARK(BM_SlideTurnCycleRules)->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace
