#pragma once
#include <functional>
#include <string>

#include "engine/util/Math.h"

namespace tf {

class GamePlay;
class Node;

// What the square-grid screen asks of the pieces that join it later (the classic tutorial, coin
// pick-ups, the hammer, achievements). Each is filled in by its owner when registered; an unset
// hook is skipped.
struct GridHooks {
    // Each tutorial hook gets the GamePlay that calls it: only the tutorial screen's own board
    // answers, never a game screen that happens to run while the tutorial flag is set.
    // The tutorial's own placing step, run instead of the tray refill while the tutorial runs.
    std::function<void(GamePlay& game)> tutorialPlaceObject;
    // A full line was found while the tutorial runs: "row" or "column".
    std::function<void(GamePlay& game, const std::string& line)> tutorialLine;
    // A drag started: the tutorial's hand stops.
    std::function<void(GamePlay& game)> stopHandAnimation;
    // After a placement outside the tutorial and the color mode: the coin placement.
    std::function<void()> placeItem;
    // A coin cell was cleared by a line: pay `coins` out, flying from `localStart` (the cell's
    // position in the board frame).
    std::function<void(int coins, Vec2 localStart)> startTipCoin;
    // A pointer release while the hammer is armed, with the board object under the pointer.
    std::function<void(Node* boardObject)> itemCleanBlock;

    static GridHooks& Get();
};

}  // namespace tf
