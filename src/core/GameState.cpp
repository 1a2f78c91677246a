/*
 * Hands out the one GameState held by the current Context.
 */
#include "core/GameState.h"

#include "engine/Context.h"

namespace tf {

GameState& GameState::Get() { return Context::Current().Get<GameState>(); }

}  // namespace tf
