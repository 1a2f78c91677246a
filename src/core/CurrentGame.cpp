/*
 * Finds the module for the mode held in GameState and passes pause and save on to it.
 */
#include "core/CurrentGame.h"

#include "core/GameState.h"
#include "engine/Context.h"

namespace tf {

GameMode CurrentGame::Mode() {
    return GameState::Get().gamePlayMode;
}

GameModule* CurrentGame::Module() {
    // Without a context there is no module, so Pause and Save do nothing.
    if (!Context::HasCurrent()) return nullptr;
    return Modules().For(Mode());
}

GameModule* CurrentGame::Running() {
    GameModule* m = Module();
    return m && m->HasGame(Mode()) ? m : nullptr;
}

void CurrentGame::Pause(bool paused) {
    if (GameModule* m = Running()) m->Pause(Mode(), paused);
}

void CurrentGame::Save() {
    if (GameModule* m = Running()) m->Save(Mode());
}

}  // namespace tf
