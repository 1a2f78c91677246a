#pragma once
#include <string>

#include "core/GameMode.h"

namespace tf {

// The game controller's process-wide state: it exists before any controller and lives for the run
// (held by the Context, so each test starts from the start values).
struct GameState {
    GameMode gamePlayMode = GameMode::classic;
    std::string OverReasonTitle = "No room for this block";
    OverReasonType CurrentOverReasonType = OverReasonType::NoPlace;
    bool EnableReviveTimer = false;
    bool EnableItem = false;
    int EnabmeItemTimes = 0;
    int EnabmeItemMaxTimes = 5;
    int ReviveTimes = 0;
    int VideoReviveTimes = 0;
    int VideoReviveTotalTimes = 1;
    int ReviveVideoReward = 0;

    // The current Context's state.
    static GameState& Get();
};

}  // namespace tf
