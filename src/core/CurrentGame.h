#pragma once
#include "core/GameMode.h"
#include "core/GameModule.h"

namespace tf {

// The module of the mode being played, for the shell, core and progress: every call is a no-op
// (logged once by the registry) when that mode's game is not installed.
class CurrentGame {
  public:
    static GameMode Mode();
    // The current mode's module, or nullptr.
    static GameModule* Module();
    // The module only while a game of the current mode exists (HasGame).
    static GameModule* Running();
    static void Pause(bool paused);
    static void Save();
};

}  // namespace tf
