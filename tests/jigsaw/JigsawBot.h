/*
 * Drives the jigsaw mode from its list to the end of a run of levels, using pointer events and
 * button clicks on a ticking context. For each level it loads the game scene, deals with a gift
 * dialog if one is showing, drags the pieces home and clicks on. If a scene, game or node is
 * missing it returns a short error text at once; otherwise it returns the stored preferences as
 * text, so two runs can be compared as strings.
 */
#pragma once
#include <string>

#include "core/GameMode.h"
#include "core/GameModule.h"
#include "engine/Context.h"
#include "engine/scene/Widgets.h"
#include "jigsaw/DialogHost.h"
#include "jigsaw/GameState.h"
#include "jigsaw/GiftDialog.h"
#include "jigsaw/JigsawGame.h"

namespace tf::test {

// Plays world 1 from level 1 through level `levels` from the mode list: every piece dragged onto
// its solution place through the game scene, the level gift opened, "next" taken. Returns the
// stored state (hints, unlocks, placements, move counts, gifts) as text.
inline std::string PlayJigsawGame(Context& ctx, GameMode mode, int levels) {
    auto frames = [&ctx](int n) {
        for (int i = 0; i < n; ++i) ctx.Tick(1.0 / 60.0);
    };
    // One tick per event, so that a press, a move and a release are never handled in the same
    // frame.
    auto pointer = [&](InputSystem::PointerAction a, Vec2 p) {
        ctx.input.QueuePointer(a, p);
        frames(1);
    };
    GameModule* module = Modules().For(mode);
    if (!module) return "no jigsaw module";
    module->Open(mode);
    frames(3);
    auto& state = jigsaw::GameState::Get();
    using A = InputSystem::PointerAction;
    for (int level = 1; level <= levels; ++level) {
        // The choice must be in place before the scene loads, because the controller starts the
        // chosen level.
        state.chosenWorld = 1;
        state.chosenLevel = level;
        if (!ctx.scenes.Load("JigsawGame")) return "no game scene";
        frames(2);
        auto* game = jigsaw::JigsawGame::Active();
        if (!game || !game->Controller()) return "no game";
        frames(40);
        auto* host = ctx.scenes.Active()->GetComponentInChildren<jigsaw::DialogHost>();
        // Stays null when there is no host, no dialog or a dialog of another kind.
        if (auto* gift = host ? dynamic_cast<jigsaw::GiftDialog*>(host->Current()) : nullptr) {
            gift->OnOk();
            frames(70);
            gift->Close();
        }
        for (auto& piece : game->Controller()->region.pieces) {
            // Extra pieces are not needed to complete a board, so they stay in the tray.
            if (piece.isExtra) continue;
            Node* tile = ctx.scenes.Active()->FindDeep("Piece_" + std::to_string(piece.id));
            Node* slot = ctx.scenes.Active()->FindDeep("Slot_" + std::to_string(piece.center.x) + "_" +
                                                       std::to_string(piece.center.y));
            if (!tile || !slot) return "no piece or slot";
            Vec2 from = tile->Find("Tile_0")->CanvasPosition();
            // Aims upDelta below the slot, to make up for a held piece being drawn that far above
            // the pointer.
            Vec2 to = slot->CanvasPosition() - Vec2{0, jigsaw::JigsawGame::upDelta};
            pointer(A::Down, from);
            for (int step = 1; step <= 8; ++step)
                pointer(A::Move, Lerp(from, to, static_cast<float>(step) / 8.0f));
            pointer(A::Up, to);
            // Half a second for the piece to land before the next one is picked up.
            frames(30);
        }
        frames(120);
        // The loop chooses the next level itself, so a missing button does not stop the run.
        if (auto* next = ctx.scenes.Active()->FindDeep("Next")) {
            if (auto* b = next->GetComponent<Button>()) b->SimulateClick();
        }
        frames(5);
    }
    auto& prefs = ctx.prefs();
    // A default of -1 shows a key that was never written, which a real 0 could not.
    std::string out = "hint=" + std::to_string(prefs.GetInt("hint", -1)) +
                      " unlocked=" + std::to_string(prefs.GetInt("unlocked_level_world_1", -1)) + "\n";
    for (int level = 1; level <= levels; ++level) {
        std::string l = "1_" + std::to_string(level);
        out += l + " moves=" + std::to_string(prefs.GetInt("num_move_" + l, -1)) +
               " gift=" + std::to_string(prefs.GetInt("received_gift_" + l, 0)) + " " +
               prefs.GetString("level_data_" + l) + "\n";
    }
    out += "scene=" + ctx.scenes.ActiveName();
    return out;
}

}  // namespace tf::test
