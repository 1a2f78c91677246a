// Hex board rules: one move's rule work (the fit test over the board, the placement, the line
// detection over the three families and the clear). Hex screen: the frames of a move that clears
// a row and a slanted line cell by cell.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameDataManager.h"
#include "core/GameModule.h"
#include "core/GameState.h"
#include "engine/Context.h"
#include "grid/BlockCatalogue.h"
#include "grid/BlockManager.h"
#include "grid/NodeBoardView.h"
#include "hex/GameHexPlay.h"
#include "hex/HexArt.h"
#include "hex/HexBoardLayout.h"
#include "hex/HexBoardNodes.h"
#include "hex/HexLines.h"
#include "hex/HexModule.h"
#include "shell/ShellSetup.h"
#include "ui/UIManager.h"

using namespace tf;

namespace {

// The 61 hex cells as scene nodes, built empty, and the hex templates.
struct HexScene {
    HexScene() {
        ctx.resources.SetRoots(Resources::DefaultRoots("/proc/self/exe"));
        layout = HexBoardLayout::Load(ctx.resources);
        Node* boardNode = ctx.scenes.Active()->CreateChild("Board");
        HexBoardNodes::Build(*boardNode, layout, HexArt::kEmpty, {1, 1, 1, 1});
        view = std::make_unique<NodeBoardView>(boardNode, nullptr);
        board.view = view.get();
        board.blockImageList = HexArt::ImageList();
        board.OnEnable(false);
        board.TotalRows = layout.rows;
        board.TotalColumns = layout.columns;
        board.ReInitializeBlocks();
        templates = BlockCatalogue::Load(ctx.resources, "shapes/hexBlockList", 3);
    }
    const BlockShape& Shape(const char* name) {
        for (const Block& b : templates)
            if (b.name == name) return b.ObjectDetails;
        return templates.front().ObjectDetails;
    }

    Context ctx;
    HexBoardLayout layout;
    std::unique_ptr<NodeBoardView> view;
    BlockManager board;
    std::vector<Block> templates;
};

// Row 4 and the column of constant column 4 wait for a single hex at (4, 4), the rest of the board
// is two thirds full; the fit test first walks the whole board for a shape that fits nowhere, as
// the no-room test does. The cleared cells are written into the saved document as they go.
void BM_HexMoveRules(benchmark::State& state) {
    HexScene s;
    const BlockShape& single = s.Shape("Hex1");
    const BlockShape& rhombus = s.Shape("RhombusTall");
    auto prepare = [&] {
        for (BlockData& cell : s.board.BlockList) {
            bool line = (cell.rowId == 4) != (cell.columnId == 4);
            bool filler = cell.rowId != 4 && cell.columnId != 4 && (cell.rowId - cell.columnId + 9) % 3 != 0;
            if ((line || filler) != cell.isFilled) {
                if (line || filler)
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
        benchmark::DoNotOptimize(s.board.FitsAnywhere(rhombus));
        if (!s.board.CheckForEmptyBlocks(single, 4, 4)) state.SkipWithError("no fit");
        s.board.PlaceShape(single, 4, 4);
        HexLines::Found found = HexLines::Detect(s.board, s.layout.column1List, s.layout.column2List,
                                                 s.layout.rows, s.layout.columns);
        for (auto [r, c] : found.cells) s.board.EmptyCell(*s.board.GetBlockData(r, c));
        cleared = found.lines;
    }
    state.counters["lines"] = cleared;
}
BENCHMARK(BM_HexMoveRules)->Unit(benchmark::kMicrosecond);

// The hex screen open with its tray dealt; the release of a single hex that completes row 4 and
// column 4, then two seconds of frames: the clear cell by cell, the break effects, the count-up.
void BM_HexClearingMoveFrames(benchmark::State& state) {
    Context ctx;
    ctx.resources.SetRoots(Resources::DefaultRoots("/proc/self/exe"));
    RegisterShell(ctx);
    ctx.Get<GameModules>().Add(std::make_unique<HexModule>()).Register(ctx);
    EnsureLocalization(ctx);
    Node* canvas = ctx.scenes.Active()->CreateChild("UICanvas");
    canvas->StretchToParent();
    UIManager* ui = canvas->AddComponent<UIManager>();
    GameState::Get().gamePlayMode = GameMode::hexa;
    ui->PushScreen(UIScreens::GamePlayHexUI);
    auto* game = ui->Get<GameHexPlay>(UIScreens::GamePlayHexUI);
    auto seconds = [&](double s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) ctx.Tick(1.0 / 60);
    };
    auto pointer = [&](InputSystem::PointerAction action, Vec2 at) {
        ctx.input.QueuePointer(action, at);
        ctx.Tick(1.0 / 60);
    };
    auto cellAt = [&](int r, int c) {
        return game->node()
            .Find(std::string(GameHexPlay::kBoard) + "/" + BlockManager::CellName(r, c))
            ->CanvasPosition();
    };
    seconds(1);
    BlockManager& board = game->Board();
    for (auto _ : state) {
        state.PauseTiming();
        game->Tray().ResetGame();
        seconds(0.6);
        for (BlockData& cell : board.BlockList)
            if ((cell.rowId == 4) != (cell.columnId == 4)) board.FillCell(cell, BlockColorName::BLUE);
        for (int i = 0; i < 3; ++i) game->Tray().RemoveSlotShape(i);
        game->Tray().PlaceTemplate(0, game->Tray().FindTemplate("Hex1"));
        Vec2 slot = game->TrayView()->SlotNode(0)->CanvasRect().Center();
        pointer(InputSystem::PointerAction::Down, slot);
        Node* probe = game->TrayView()->ShapeIn(0)->Find("blocksContainer/ColliderObject");
        Vec2 at = cellAt(4, 4) - (probe->CanvasPosition() - slot);
        pointer(InputSystem::PointerAction::Move, at);
        state.ResumeTiming();
        pointer(InputSystem::PointerAction::Up, at);
        seconds(2);
    }
    if (board.GetBlockData(4, 0)->isFilled) state.SkipWithError("the lines did not clear");
}
BENCHMARK(BM_HexClearingMoveFrames)->Unit(benchmark::kMillisecond);

}  // namespace
