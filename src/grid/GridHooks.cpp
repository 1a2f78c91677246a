/*
 * Fetches the hooks from the current Context, so callers share that context's set.
 */
#include "grid/GridHooks.h"

#include "engine/Context.h"

namespace tf {

GridHooks& GridHooks::Get() {
    return Context::Current().Get<GridHooks>();
}

}  // namespace tf
