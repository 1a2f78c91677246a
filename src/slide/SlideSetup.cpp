/*
 * Fills the context's registries for the slide game: its sprites, then a factory for each
 * component type under the name that layouts use.
 */
#include "slide/SlideSetup.h"

#include <nlohmann/json.hpp>

#include "engine/Context.h"
#include "slide/EndGamePanel.h"
#include "slide/GamePlaySlideUI.h"
#include "slide/ReviveSlideUI.h"
#include "slide/SlideArt.h"
#include "slide/SlideHelpUI.h"

namespace tf {

namespace {

template <class T>
void RegisterComponent(LayoutLoader& layouts, const char* type) {
    // The JSON argument goes unused, so T starts from its own defaults and takes no settings from
    // the layout here.
    layouts.Register(type, [](Node& n, const nlohmann::json&) { n.AddComponent<T>(); });
}

}  // namespace

void RegisterSlide(Context& ctx) {
    slideart::Register(ctx.sprites);
    RegisterComponent<GamePlaySlideUI>(ctx.layouts, "GamePlaySlideUI");
    RegisterComponent<EndGamePanel>(ctx.layouts, "EndGamePanel");
    RegisterComponent<SlideHelpUI>(ctx.layouts, "SlideHelpUI");
    RegisterComponent<ReviveSlideUI>(ctx.layouts, "ReviveSlideUI");
}

}  // namespace tf
