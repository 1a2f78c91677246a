// Square-grid model: the no-fit test on a nearly full board, and one whole placement on scene-node
// cells. Square-grid screen: a frame of dragging a shape over the board, and the frames of a move
// that clears a row and a column.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "grid/BlockManager.h"
#include "grid/BlockTrayManager.h"
#include "grid/GamePlay.h"
#include "grid/GridSetup.h"
#include "grid/NodeBoardView.h"
#include "shell/ShellSetup.h"
#include "ui/UIManager.h"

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

// The game screen open in the classic mode with its tray dealt, as a player sees it.
struct GameScreen {
    GameScreen() {
        ctx.resources.SetRoots(Resources::DefaultRoots("/proc/self/exe"));
        RegisterShell(ctx);
        RegisterGrid(ctx);
        EnsureLocalization(ctx);
        Node* canvas = ctx.scenes.Active()->CreateChild("UICanvas");
        canvas->StretchToParent();
        UIManager* ui = canvas->AddComponent<UIManager>();
        ui->PushScreen(UIScreens::GamePlayUI);
        game = ui->Get<GamePlay>(UIScreens::GamePlayUI);
        Seconds(1);
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) ctx.Tick(1.0 / 60);
    }
    void Pointer(InputSystem::PointerAction action, Vec2 at) {
        ctx.input.QueuePointer(action, at);
        ctx.Tick(1.0 / 60);
    }
    Vec2 CellAt(int row, int column) {
        return game->node()
            .Find(std::string(GamePlay::kBoard) + "/" + BlockManager::CellName(row, column))
            ->CanvasPosition();
    }
    void Deal(const char* name) {
        for (int i = 0; i < 3; ++i) game->Tray().RemoveSlotShape(i);
        game->Tray().PlaceTemplate(0, game->Tray().FindTemplate(name));
    }

    Context ctx;
    GamePlay* game = nullptr;
};

// One frame of a drag: the shape follows the pointer, the probe's point test and the preview.
void BM_DragFrame(benchmark::State& state) {
    GameScreen s;
    s.Deal("Square3");
    Vec2 slot = s.game->TrayView()->SlotNode(0)->CanvasRect().Center();
    s.Pointer(InputSystem::PointerAction::Down, slot);
    int step = 0;
    for (auto _ : state) {
        // Back and forth over the board, so every frame probes a new cell and redraws the preview.
        Vec2 at = s.CellAt(2 + step % 6, 2 + (step / 6) % 6) + Vec2{0, -60};
        s.Pointer(InputSystem::PointerAction::Move, at);
        ++step;
    }
    if (s.game->hintColorBlocks.empty()) state.SkipWithError("no preview");
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

// A whole move at 60 frames a second: the release, the cell-by-cell clear of a row and a column
// with their break effects, the count-ups and the save points (two seconds of frames).
void BM_ClearingMoveFrames(benchmark::State& state) {
    GameScreen s;
    BlockManager& board = s.game->Board();
    for (auto _ : state) {
        state.PauseTiming();
        board.ReInitializeBlocks();
        for (BlockData& cell : board.BlockList)
            if ((cell.rowId == 9) != (cell.columnId == 9)) board.FillCell(cell, BlockColorName::BLUE);
        s.Deal("Dot1");
        Vec2 slot = s.game->TrayView()->SlotNode(0)->CanvasRect().Center();
        s.Pointer(InputSystem::PointerAction::Down, slot);
        Node* probe = s.game->TrayView()->ShapeIn(0)->Find("blocksContainer/ColliderObject");
        Vec2 at = s.CellAt(9, 9) - (probe->CanvasPosition() - slot);
        s.Pointer(InputSystem::PointerAction::Move, at);
        state.ResumeTiming();
        s.Pointer(InputSystem::PointerAction::Up, at);
        s.Seconds(2);
    }
    if (board.GetBlockData(9, 0)->isFilled) state.SkipWithError("the lines did not clear");
}
BENCHMARK(BM_ClearingMoveFrames)->Unit(benchmark::kMillisecond);

// A bot replaying recorded drags on the game screen: a dot picked from the tray, carried to the
// next free cell and dropped, with the frames the move takes to settle. Moves per second is one
// over the time per iteration.
void BM_BotReplay(benchmark::State& state) {
    GameScreen s;
    BlockManager& board = s.game->Board();
    int cell = 0, placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Rows are left one cell short, so no line clears and the board fills up move by move.
        if (cell % 10 == 9) ++cell;
        if (cell >= 100) {
            board.ReInitializeBlocks();
            cell = 0;
        }
        s.Deal("Dot1");
        const int row = cell / 10, column = cell % 10;
        state.ResumeTiming();
        Vec2 slot = s.game->TrayView()->SlotNode(0)->CanvasRect().Center();
        s.Pointer(InputSystem::PointerAction::Down, slot);
        Node* probe = s.game->TrayView()->ShapeIn(0)->Find("blocksContainer/ColliderObject");
        Vec2 at = s.CellAt(row, column) - (probe->CanvasPosition() - slot);
        s.Pointer(InputSystem::PointerAction::Move, at);
        s.Pointer(InputSystem::PointerAction::Up, at);
        s.Seconds(2.0 / 60);
        if (board.GetBlockData(row, column)->isFilled) ++placed;
        ++cell;
    }
    if (placed == 0) state.SkipWithError("no drag placed its dot");
    state.counters["placed"] = placed;
}
BENCHMARK(BM_BotReplay)->Unit(benchmark::kMicrosecond);

}  // namespace
