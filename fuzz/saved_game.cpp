// The square-grid modes' saved game: the first byte picks the mode, then the stored document and
// the previous-move snapshot follow, split by a "\n==\n" line. The game resumes from them, saves,
// and what it stored must read back the same.
#include "support/FuzzSupport.h"
#include "support/StoredGame.h"

using namespace tf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    if (size == 0) return 0;
    GameMode mode = fuzz::PickMode(
        data[0], {GameMode::classic, GameMode::plus, GameMode::timer, GameMode::bomb, GameMode::color});
    fuzz::PlayStoredDocument(mode, fuzz::Text(data + 1, size - 1), 30);
    return 0;
}
