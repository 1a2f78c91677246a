/*
 * Reaches the hooks through the current Context, and tests a callback first because calling an
 * empty std::function throws.
 */
#include "shell/ShellHooks.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"

namespace tf {

ShellHooks& ShellHooks::Get() {
    return Context::Current().Get<ShellHooks>();
}

void ShellHooks::Call(const std::function<void()>& hook, const char* what) {
    if (hook) {
        hook();
        return;
    }
    spdlog::info("shell: {} is not available yet", what);
}

}  // namespace tf
