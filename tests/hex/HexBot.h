/*
 * Drives a real hexa game through simulated pointer drags and reports the outcome as text, so a
 * test can compare whole runs. Setup selects the mode, resets the game data, then pushes the
 * screen; moves follow, each read from the tray and board models but carried out on the scene's
 * nodes. The Context must already have a UIManager. The chosen mode stays set in the shared
 * GameState after the return.
 */
#pragma once
#include <string>

#include "core/GameDataManager.h"
#include "core/GameState.h"
#include "engine/Context.h"
#include "grid/CellView.h"
#include "hex/GameHexPlay.h"
#include "support/PointerDrag.h"
#include "ui/UIManager.h"

namespace tf::test {

// Plays hexa as a plain player would: a fresh game on the hex screen, then each move drags the
// first tray shape that fits onto its first fitting cell (row-major), until `moves` are made or
// the game ends. Returns the board, tray and score as text.
inline std::string PlayHexGame(Context& ctx, GameMode mode, int moves) {
    // Advances the game in fixed steps of a sixtieth of a second, so the result does not depend on
    // the machine's speed; 72 frames are 1.2 seconds of game time.
    auto frames = [&ctx](int n) {
        for (int i = 0; i < n; ++i) ctx.Tick(1.0 / 60.0);
    };
    UIManager* ui = UIManager::Find();
    if (!ui) return "no screen stack";
    GameState::Get().gamePlayMode = mode;
    GameDataManager::Instance().ResetGameData();
    ui->PushScreen(UIScreens::GamePlayHexUI);
    auto* game = ui->Get<GameHexPlay>(UIScreens::GamePlayHexUI);
    if (!game) return "no game screen";
    frames(72);
    for (int move = 0; move < moves; ++move) {
        if (BaseUI* offer = ui->Get(UIScreens::ReviveNewPopup); offer && offer->isShow)
            break;  // the game ended
        bool placed = false;
        for (int slot = 0; slot < BlockHexTrayManager::kSlotCount && !placed; ++slot) {
            const auto& held = game->Tray().Slot(slot);
            // A slot with no shape is passed over, so a partly used tray still offers its
            // remaining shapes.
            if (!held) continue;
            for (const BlockData& cell : game->Board().BlockList) {
                if (!game->Board().CheckForEmptyBlocks(held->shape.ObjectDetails, cell.rowId, cell.columnId))
                    continue;
                Node* target = game->node().Find(std::string(GameHexPlay::kBoard) + "/" +
                                                 BlockManager::CellName(cell.rowId, cell.columnId));
                Vec2 start = game->TrayView()->SlotNode(slot)->CanvasRect().Center();
                DragProbeTo(
                    ctx, start,
                    [game, slot] {
                        // Looked up afresh on each call, and null while the slot holds no shape,
                        // rather than keeping one node pointer for the whole drag.
                        Node* shape = game->TrayView()->ShapeIn(slot);
                        return shape ? shape->Find(std::string(NodeTrayView::kInnerName) + "/" +
                                                   NodeTrayView::kProbeName)
                                     : nullptr;
                    },
                    target->CanvasPosition(), [&] { frames(1); });
                placed = true;
                break;
            }
        }
        // No held shape fits anywhere, so further passes would find nothing either.
        if (!placed) break;
        frames(60);
    }
    std::string state = std::string(ModeName(mode)) + " score " + std::to_string(GameHexPlay::Score()) + "\n";
    // One token per cell in BlockList order: the block's sprite name, "?" for a filled cell
    // without a block, "." for an empty one.
    for (const BlockData& cell : game->Board().BlockList)
        state += cell.isFilled ? (cell.block ? cell.block->SpriteName() : std::string("?")) + " " : ". ";
    state += "\n";
    for (const std::string& name : game->Tray().SlotNames()) state += name + " ";
    return state;
}

}  // namespace tf::test
