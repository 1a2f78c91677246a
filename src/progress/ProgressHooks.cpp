/*
 * Looks up the current Context's hooks and runs a filled one, or logs the name of an empty one.
 */
#include "progress/ProgressHooks.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"

namespace tf {

ProgressHooks& ProgressHooks::Get() {
    return Context::Current().Get<ProgressHooks>();
}

void ProgressHooks::Call(const std::function<void()>& hook, const char* what) {
    if (hook) {
        hook();
        return;
    }
    spdlog::info("progress: {} is not available yet", what);
}

}  // namespace tf
