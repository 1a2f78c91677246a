// The falling-block game's saved document (it keeps no previous-move snapshot), resumed, played on
// and saved: what it stored must read back the same.
#include "support/FuzzSupport.h"
#include "support/StoredGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (tf::fuzz::Quiet(), true);
    (void)quiet;
    tf::fuzz::StoredGame game;
    game.mode = tf::GameMode::tetris;
    game.document = tf::fuzz::Text(data, size);
    tf::fuzz::PlayStoredGame(game, 30);
    return 0;
}
