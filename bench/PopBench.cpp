// Star pop: the rule work of one tap on a full 10 x 10 board (group search, score, removal,
// compaction, the saved text and the end check), without the screen's timing; and the frames of a
// 40-star pop on the pop screen (bursts, floating scores, combo badge, compaction tweens).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/GameController.h"
#include "core/GameModule.h"
#include "engine/Context.h"
#include "engine/util/Random.h"
#include "pop/DataManager.h"
#include "pop/GameManager.h"
#include "pop/GameUI.h"
#include "pop/PopModule.h"
#include "profile/PlayerInfo.h"
#include "shell/ShellSetup.h"
#include "ui/UIManager.h"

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

// The pop screen with a full board, as a player sees it.
struct PopScreen {
    PopScreen() {
        ctx.resources.SetRoots(Resources::DefaultRoots("/proc/self/exe"));
        RegisterShell(ctx);
        EnsureLocalization(ctx);
        ctx.Get<GameModules>().Add(std::make_unique<PopModule>()).Register(ctx);
        PlayerInfo::Instance().PopPlayedBefore(3);
        Node* canvas = ctx.scenes.Active()->CreateChild("UICanvas");
        canvas->StretchToParent();
        canvas->AddComponent<UIManager>();
        GameController::GamePlayMode(GameMode::pop);
        Modules().For(GameMode::pop)->Open(GameMode::pop);
        game = UIManager::Find()->Get<GameUI>(UIScreens::GamePopUI)->Game();
        Seconds(3);
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) ctx.Tick(1.0 / 60);
    }
    Context ctx;
    GameManager* game = nullptr;
};

// The 132 frames (2.2 s) of a tap on a 40-star group: a star every 0.05 s with its burst, then the
// compaction.
void BM_PopBurstFrames(benchmark::State& state) {
    PopScreen s;
    const auto board = FullBoard(40);
    for (auto _ : state) {
        state.PauseTiming();
        s.game->SetBoard(board);
        state.ResumeTiming();
        s.game->OnTouchStar(0, 0);
        s.Seconds(2.2);
    }
    if (s.game->StarCount() != 60) state.SkipWithError("the group did not pop");
    state.counters["frames"] = 132;
}
BENCHMARK(BM_PopBurstFrames)->Unit(benchmark::kMillisecond);

}  // namespace
