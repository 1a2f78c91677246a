/*
 * Commit succeeds at once; clearing the pending state makes HasPendingWrites false.
 */
#include "engine/store/InMemoryPreferences.h"

namespace tf {

bool InMemoryPreferences::Commit() {
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

}  // namespace tf
