// The hex game's saved document and previous-move snapshot (split by a "\n==\n" line), resumed,
// played on and saved: what it stored must read back the same.
#include "support/FuzzSupport.h"
#include "support/StoredGame.h"

using namespace tf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    auto parts = fuzz::Split(fuzz::Text(data, size), "\n==\n", 2);
    fuzz::StoredGame game;
    game.mode = GameMode::hexa;
    game.document = parts[0];
    game.lastMove = parts[1];
    fuzz::PlayStoredGame(game, 30);
    return 0;
}
