// Square-grid model: the no-fit test on a nearly full board, and one whole placement on scene-node cells.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "grid/BlockManager.h"
#include "grid/BlockTrayManager.h"
#include "grid/NodeBoardView.h"

using namespace tf;

namespace {

// A Context with a 10 x 10 board of scene nodes, built empty, and the shipped shape lists.
struct GridScene {
    GridScene() {
        ctx.resources.SetRoots(Resources::DefaultRoots("/proc/self/exe"));
        Node* boardNode = ctx.scenes.Active()->CreateChild("Board");
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                boardNode->CreateChild(BlockManager::CellName(r, c))->AddComponent<Image>();
        view = std::make_unique<NodeBoardView>(boardNode, nullptr);
        board.view = view.get();
        board.OnEnable(false);
        board.ReInitializeBlocks();
        tray.LoadCatalogues();
        tray.FillProbabilityPool();
    }
    const Block& Template(const char* name) {
        return tray.blockTempList[static_cast<size_t>(tray.FindTemplate(name))];
    }

    Context ctx;
    std::unique_ptr<NodeBoardView> view;
    BlockManager board;
    BlockTrayManager tray;
};

// Every other cell of every other row is empty: 25 lone holes that no two-cell shape takes, so each
// tray shape is tried at every hole before the test gives up.
void BM_NoFitNearlyFullBoard(benchmark::State& state) {
    GridScene s;
    for (BlockData& cell : s.board.BlockList)
        if (cell.rowId % 2 || cell.columnId % 2) s.board.FillCell(cell, BlockColorName::RED);
    for (int i = 0; i < 3; ++i)
        s.tray.PlaceTemplate(i, s.tray.FindTemplate(i == 0 ? "Square3" : i == 1 ? "Bar2H" : "Corner5Up"));
    for (auto _ : state) benchmark::DoNotOptimize(s.tray.HasNoPlaceLeft(s.board));
    if (!s.tray.HasNoPlaceLeft(s.board)) state.SkipWithError("a shape fits");
}
BENCHMARK(BM_NoFitNearlyFullBoard)->Unit(benchmark::kMicrosecond);

std::vector<BlockData*> FullLines(BlockManager& board) {
    std::vector<BlockData*> clear;
    for (int c = 0; c < board.TotalColumns; ++c) {
        std::vector<BlockData*> line;
        for (int r = 0; r < board.TotalRows; ++r) line.push_back(board.GetBlockData(r, c));
        if (std::all_of(line.begin(), line.end(), [](BlockData* b) { return b && b->isFilled; }))
            clear.insert(clear.end(), line.begin(), line.end());
    }
    for (int r = 0; r < board.TotalRows; ++r) {
        std::vector<BlockData*> line;
        for (int c = 0; c < board.TotalColumns; ++c) line.push_back(board.GetBlockData(r, c));
        if (std::all_of(line.begin(), line.end(), [](BlockData* b) { return b && b->isFilled; }))
            clear.insert(clear.end(), line.begin(), line.end());
    }
    return clear;
}

// Fit, place, detect the full lines, clear them into the document, and take the move's save point.
void BM_CompletePlacement(benchmark::State& state) {
    GridScene s;
    GameDataManager& doc = GameDataManager::Instance();
    const Block& domino = s.Template("Bar2H");
    // Row 9 and column 9 wait for the domino at (9, 8)-(9, 9); a third of the rest is filled.
    auto prepare = [&] {
        for (BlockData& cell : s.board.BlockList) {
            bool lineCell = (cell.rowId == 9 && cell.columnId < 8) || (cell.columnId == 9 && cell.rowId < 9);
            bool filler = cell.rowId < 9 && cell.columnId < 9 && (cell.rowId + cell.columnId) % 3 == 0;
            if ((lineCell || filler) != cell.isFilled) {
                if (lineCell || filler)
                    s.board.FillCell(cell, BlockColorName::BLUE);
                else
                    s.board.EmptyCell(cell);
            }
        }
    };
    int cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        if (!s.board.CheckForEmptyBlocks(domino.ObjectDetails, 9, 9)) state.SkipWithError("no fit");
        s.board.PlaceShape(domino.ObjectDetails, 9, 9);
        auto lines = FullLines(s.board);
        for (BlockData* cell : lines) s.board.EmptyCell(*cell);
        doc.SavePoint();
        cleared = static_cast<int>(lines.size());
    }
    state.counters["cleared"] = cleared;
}
BENCHMARK(BM_CompletePlacement)->Unit(benchmark::kMicrosecond);

}  // namespace
