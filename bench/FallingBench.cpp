// Falling-block model: one move step (a side move on a half-filled well) and the field check of a
// well with and without full rows, with no display and with scene-node cells.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameController.h"
#include "engine/Context.h"
#include "engine/util/Random.h"
#include "falling/FallingArt.h"
#include "falling/NodeTetrisView.h"
#include "falling/UIGameTetris.h"

using namespace tf;

namespace {

struct FallingWell {
    explicit FallingWell(bool nodes) {
        GameController::GamePlayMode(GameMode::tetris);
        RegisterFallingArt(ctx.sprites);
        model = std::make_unique<UIGameTetris>(random);
        if (nodes) {
            Node* area = ctx.scenes.Active()->CreateChild("Tetris");
            area->CreateChild(NodeTetrisView::kFieldName);
            view = std::make_unique<NodeTetrisView>(*area, *model);
            model->SetView(view.get());
        }
        model->Restart();
    }
    // Rows 1-10 hold a checkerboard: 45 settled cells, no row full.
    void HalfFill() {
        for (int y = 1; y <= 10; ++y)
            for (int x = 1; x <= 9; ++x)
                model->arrGameField[static_cast<size_t>(x)][static_cast<size_t>(y)] = (x + y) % 2 ? 3 : 0;
    }
    Context ctx;
    Random random{3};
    std::unique_ptr<UIGameTetris> model;
    std::unique_ptr<NodeTetrisView> view;
};

void BM_FallingMoveStep(benchmark::State& state) {
    FallingWell well(state.range(0) != 0);
    well.HalfFill();
    bool left = true;
    for (auto _ : state) {
        well.model->MoveBlock(left ? "left" : "right");
        left = !left;
        if (well.view) Node::FlushDestroyed();
    }
}
BENCHMARK(BM_FallingMoveStep)->Arg(0)->Arg(1);

void BM_FallingFieldCheck(benchmark::State& state) {
    FallingWell well(state.range(0) != 0);
    well.HalfFill();
    for (auto _ : state) {
        well.model->DisplayGameField();
        if (well.view) Node::FlushDestroyed();
    }
}
BENCHMARK(BM_FallingFieldCheck)->Arg(0)->Arg(1);

// Four full rows under a checkerboard: the clear, its record in the document and the redraw.
void BM_FallingFieldCheckClearsFourRows(benchmark::State& state) {
    FallingWell well(false);
    for (auto _ : state) {
        state.PauseTiming();
        well.model->Restart();
        for (int y = 1; y <= 4; ++y)
            for (int x = 1; x <= 9; ++x)
                well.model->arrGameField[static_cast<size_t>(x)][static_cast<size_t>(y)] = 2;
        state.ResumeTiming();
        well.model->DisplayGameField();
    }
}
BENCHMARK(BM_FallingFieldCheckClearsFourRows);

}  // namespace
