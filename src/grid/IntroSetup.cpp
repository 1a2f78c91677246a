/*
 * Ties layout names to components and gives the game screen its way to reach the tutorial. Each
 * registered factory adds its component to the node being built. The hooks are stored in the
 * context's GridHooks and look the tutorial up afresh on each call, so they hold no pointer that
 * could outlive a screen.
 */
#include "grid/IntroSetup.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/Context.h"
#include "grid/GamePlay.h"
#include "grid/GamePlayHelp.h"
#include "grid/GridHooks.h"
#include "grid/IntroAndHelpScreen.h"
#include "grid/IntroDemo.h"

namespace tf {

void RegisterIntros(Context& ctx) {
    using nlohmann::json;
    ctx.layouts.Register("IntroAndHelpScreen",
                         [](Node& n, const json&) { n.AddComponent<IntroAndHelpScreen>(); });
    ctx.layouts.Register("ClassicHelp_Gameplay",
                         [](Node& n, const json&) { n.AddComponent<ClassicHelp_Gameplay>(); });
    ctx.layouts.Register("IntroDemo", [](Node& n, const json& desc) {
        auto* demo = n.AddComponent<IntroDemo>();
        auto it = desc.find("demo");
        // A missing or non-string "demo" counts as "classic"; an unknown name only logs a warning
        // and leaves `kind` at its default.
        const std::string name = it != desc.end() && it->is_string() ? it->get<std::string>() : "classic";
        if (auto kind = IntroDemo::KindFromName(name))
            demo->kind = *kind;
        else
            spdlog::warn("layout: unknown introduction picture '{}' on '{}'; showing the classic one", name,
                         n.Name());
    });

    // With no tutorial beside the game, each hook does nothing, so ordinary play can call them
    // freely.
    auto& hooks = ctx.Get<GridHooks>();
    hooks.tutorialPlaceObject = [](GamePlay& game) {
        if (ClassicHelp_Gameplay* tutorial = ClassicHelp_Gameplay::Beside(game)) tutorial->PlaceObject();
    };
    hooks.tutorialLine = [](GamePlay& game, const std::string& line) {
        if (ClassicHelp_Gameplay* tutorial = ClassicHelp_Gameplay::Beside(game)) tutorial->OnLineFound(line);
    };
    hooks.stopHandAnimation = [](GamePlay& game) {
        if (ClassicHelp_Gameplay* tutorial = ClassicHelp_Gameplay::Beside(game))
            tutorial->StophandAnimation();
    };
}

}  // namespace tf
