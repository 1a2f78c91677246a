#pragma once
#include <map>
#include <string>

#include "core/GameMode.h"

namespace tf {
class Context;
}

namespace tf::fuzz {

// One opening of a mode over fuzzed stored data, as a player returning to the game meets it.
struct StoredGame {
    GameMode mode = GameMode::classic;
    std::string document;                      // "NewGameData<mode>" ("" = none stored)
    std::string lastMove;                      // "NewLastMoveData<mode>" ("" = none stored)
    std::map<std::string, std::string> texts;  // further stored texts
    std::map<std::string, int> numbers;        // further stored numbers
};

// In a fresh game Context: stores what `game` holds, opens the mode from the mode list as the player
// would (tutorials already seen), plays `frames` frames, pauses and saves. Then checks what a resumed
// game must keep: the stored document parses and round-trips, the snapshot parses, the best score
// and the coins did not drop. A broken property aborts (a finding).
void PlayStoredGame(const StoredGame& game, int frames);

// A board game's stored document and previous-move snapshot, split by a "\n==\n" line.
void PlayStoredDocument(GameMode mode, const std::string& input, int frames);

// The "mode byte" of an input picks one of `modes`.
GameMode PickMode(unsigned char byte, std::initializer_list<GameMode> modes);

}  // namespace tf::fuzz
