/*
 * Keeps the installed games and finds the one for a mode.
 */
#include "core/GameModule.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"

namespace tf {

GameModule& GameModules::Add(std::unique_ptr<GameModule> module) {
    modules_.push_back(std::move(module));
    // The module lives on the heap, so this reference survives growth of the vector.
    return *modules_.back();
}

GameModule* GameModules::For(GameMode mode) const {
    // The first added wins if two serve one mode.
    for (auto& m : modules_)
        if (m->Serves(mode)) return m.get();
    spdlog::warn("no game is installed for mode {}", ModeName(mode));
    return nullptr;
}

GameModules& Modules() { return Context::Current().Get<GameModules>(); }

}  // namespace tf
