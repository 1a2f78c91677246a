// The slide game keeps no board, only what it stores as it changes: the best score and the tutorial
// flag, here stored (with the coins) as fuzzed text or numbers. The game must still open, play and keep its
// best.
#include <cstdlib>

#include "support/FuzzSupport.h"
#include "support/StoredGame.h"

using namespace tf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    auto parts = fuzz::Split(fuzz::Text(data, size), "\n", 3);
    fuzz::StoredGame game;
    game.mode = GameMode::slide;
    const char* keys[] = {"SlideHighScore", "HasSlideGuid", "UserCoin"};
    for (int i = 0; i < 3; ++i) {
        const std::string& part = parts[i];
        if (part.empty()) continue;
        if (part[0] == '#')
            game.numbers[keys[i]] = static_cast<int>(std::strtol(part.c_str() + 1, nullptr, 10));
        else
            game.texts[keys[i]] = part;
    }
    fuzz::PlayStoredGame(game, 60);
    return 0;
}
