// Engine budgets: 10,000 routines + 10,000 tweens stepped in a frame, scene traversal, hit tests.
#include <benchmark/benchmark.h>

#include "engine/Context.h"
#include "engine/scene/HitArea.h"
#include "engine/scene/Image.h"

using namespace tf;

namespace {

// Never returns by itself. The 0.01 s wait is shorter than the 1/60 s step (about 0.0167 s), so a
// wait begun in one step has run out by the next.
Routine Ticker(int* counter) {
    for (;;) {
        co_await Wait(0.01);
        ++*counter;
    }
}

void BM_RoutinesAndTweensPerFrame(benchmark::State& state) {
    Context ctx;
    int counter = 0;
    Node* root = ctx.scenes.Active();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) ctx.scheduler.Start(Ticker(&counter));
    for (int i = 0; i < n; ++i) {
        Node* node = root->CreateChild("t");
        // At 1/60 s a step, 1e9 s takes 6e10 steps, so no tween ends while the loop is timed.
        ctx.tweens.Scale(node, 2.0f, 1e9f)->SetLoops(-1, LoopType::Yoyo);
    }
    ctx.Tick(1.0 / 60);
    for (auto _ : state) {
        // The two systems are stepped directly, not through Tick, to time them alone; the frame
        // number must then be advanced by hand below, so each step gets a new one.
        ctx.scheduler.Step(ctx.clock.frame + 1, 1.0 / 60, 1.0 / 60);
        ctx.tweens.Step(ctx.clock.frame + 1, 1.0f / 60, 1.0f / 60);
        ++ctx.clock.frame;
    }
    state.counters["routines"] = static_cast<double>(ctx.scheduler.Count());
    state.counters["tweens"] = static_cast<double>(ctx.tweens.Count());
}
BENCHMARK(BM_RoutinesAndTweensPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A screen-like tree: 40 panels of 25 cells, each with an image and a hit area.
Node* BuildTree(Context& ctx) {
    Node* root = ctx.scenes.Active();
    for (int p = 0; p < 40; ++p) {
        Node* panel = root->CreateChild("panel");
        panel->sizeDelta = {700, 60};
        // Panels sit 30 apart but are 60 tall, so neighbours overlap; their 26-high cells do not.
        panel->anchoredPosition = {0, -600.0f + p * 30};
        for (int c = 0; c < 25; ++c) {
            Node* cell = panel->CreateChild("cell");
            cell->sizeDelta = {26, 26};
            cell->anchoredPosition = {-340.0f + c * 28, 0};
            cell->AddComponent<Image>("blue");
            cell->AddComponent<HitArea>();
        }
    }
    return root;
}

void BM_SceneUpdateTraversal(benchmark::State& state) {
    Context ctx;
    Node* root = BuildTree(ctx);
    for (auto _ : state) root->UpdateTree(1.0f / 60);
}
BENCHMARK(BM_SceneUpdateTraversal)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    Context ctx;
    BuildTree(ctx);
    auto roots = ctx.scenes.Roots();
    float y = -300;
    for (auto _ : state) {
        benchmark::DoNotOptimize(InputSystem::HitTest(roots, {10, y}));
        // The point climbs by 7 from -300 to 302, the first value above 300, then starts over: 87
        // different heights.
        y = y > 300 ? -300 : y + 7;
    }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
