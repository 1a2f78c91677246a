/*
 * Connects the jigsaw to the engine: registration hands over its art, component types and scenes,
 * after which Open can load the first scene by name. Saving and the check for a running game go
 * through JigsawGame::Active, so the module keeps no game state.
 */
#include "jigsaw/JigsawModule.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"
#include "jigsaw/Complete.h"
#include "jigsaw/DialogHost.h"
#include "jigsaw/GiftDialog.h"
#include "jigsaw/JigsawArt.h"
#include "jigsaw/JigsawGame.h"
#include "jigsaw/SelectLevel.h"
#include "jigsaw/SelectWorld.h"
#include "jigsaw/ShopDialog.h"
#include "present/AudioManager.h"

namespace tf {

namespace {
// Makes a layout's type name create a T on its node. The layout's JSON is ignored, so these
// components get no settings from it.
template <class T>
void RegisterType(LayoutLoader& layouts, const char* type) {
    layouts.Register(type, [](Node& n, const nlohmann::json&) { n.AddComponent<T>(); });
}

SceneDefinition SceneFromLayout(const std::string& name) {
    SceneDefinition def;
    // The name is captured by value because the step runs later, when the scene is built. A layout
    // that fails to load is logged and the scene still opens.
    def.steps.push_back([name](Node& root) {
        auto& ctx = Context::Current();
        std::string path = "UI/Jigsaw/" + name;
        if (!ctx.layouts.Load(ctx.resources, path, &root)) spdlog::error("not find path = {}", path);
    });
    return def;
}
}  // namespace

void RegisterJigsaw(Context& ctx) {
    jigsaw::RegisterJigsawArt(ctx.sprites);
    RegisterType<jigsaw::SelectWorld>(ctx.layouts, "SelectWorld");
    RegisterType<jigsaw::SelectLevel>(ctx.layouts, "SelectLevel");
    RegisterType<jigsaw::JigsawGame>(ctx.layouts, "JigsawGame");
    RegisterType<jigsaw::DialogHost>(ctx.layouts, "DialogHost");
    RegisterType<jigsaw::GiftDialog>(ctx.layouts, "GiftDialog");
    RegisterType<jigsaw::ShopDialog>(ctx.layouts, "ShopDialog");
    RegisterType<jigsaw::Complete>(ctx.layouts, "Complete");
    for (const char* scene : {"SelectWorld", "SelectLevel", "JigsawGame"})
        ctx.scenes.Register(scene, SceneFromLayout(scene));
}

void JigsawModule::Open(GameMode) {
    AudioManager::Instance().PlayMusic(AudioType::BgMusic4, true, 0.5f, 1);
    Context::Current().scenes.LoadAsync("SelectWorld");
}

bool JigsawModule::HasGame(GameMode) const {
    return jigsaw::JigsawGame::Active() != nullptr;
}

// Does nothing when the active scene has no JigsawGame, as on the selection scenes.
void JigsawModule::Save(GameMode) {
    if (auto* game = jigsaw::JigsawGame::Active()) game->Save();
}

}  // namespace tf
