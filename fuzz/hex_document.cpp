// The hex game's saved document and previous-move snapshot (split by a "\n==\n" line), resumed,
// played on and saved: what it stored must read back the same.
#include "support/FuzzSupport.h"
#include "support/StoredGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (tf::fuzz::Quiet(), true);
    (void)quiet;
    tf::fuzz::PlayStoredDocument(tf::GameMode::hexa, tf::fuzz::Text(data, size), 30);
    return 0;
}
