/*
 * Connects layout type names to components and puts the loading and main scenes in the scene
 * registry. The layout loader keeps a small function per name, which adds the component to a node
 * and, for some types, copies JSON fields into it. The loading scene's step runs later: it sets up
 * the text table and then loads its layout, so RegisterShell has to run before that scene is
 * entered.
 */
#include "shell/ShellSetup.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/Context.h"
#include "present/LocalizationManager.h"
#include "present/SystemLocale.h"
#include "present/ThemeHandler.h"
#include "present/ThemeHelp.h"
#include "present/UIText.h"
#include "ui/ClickGuard.h"
#include "ui/UIManager.h"
#include "shell/BlockUI.h"
#include "shell/HelpUI.h"
#include "shell/HomeUI.h"
#include "shell/LevelHelpPopup.h"
#include "shell/LoadingScreen.h"
#include "shell/MainScene.h"
#include "shell/MainScreen.h"
#include "shell/MessagePopup.h"
#include "ui/Toast.h"
#include "shell/MoreGamesPopup.h"
#include "shell/RatePopup.h"
#include "shell/PauseNewPopup.h"
#include "shell/PauseUI.h"
#include "shell/QuitconfirmGame.h"
#include "shell/QuitconfirmPlay.h"
#include "shell/ReviewDailogue.h"
#include "shell/Settings.h"
#include "shell/ShellHooks.h"
#include "shell/ThemeButton.h"
#include "shell/ThemeUI.h"

namespace tf {

namespace {

using nlohmann::json;

// For screens that take no fields from the layout: the JSON is ignored and the component keeps its
// defaults.
template <class T>
void RegisterScreen(LayoutLoader& layouts, const char* type) {
    layouts.Register(type, [](Node& n, const json&) { n.AddComponent<T>(); });
}

void RegisterComponents(LayoutLoader& layouts) {
    layouts.Register("UIText", [](Node& n, const json& s) {
        auto* t = n.AddComponent<UIText>();
        t->textID = s.value("textID", std::string());
        t->DoNotSetFont = s.value("DoNotSetFont", false);
    });
    layouts.Register("ClickGuard", [](Node& n, const json& s) {
        auto* g = n.AddComponent<ClickGuard>();
        // The sound may be given by name or by whole number. An absent key keeps the default
        // silently, while an unknown name or number, or another JSON type, leaves the optional
        // empty and warns.
        if (auto it = s.find("soundType"); it != s.end()) {
            std::optional<ClickSoundType> type;
            if (it->is_string()) type = ClickSoundFromName(it->get<std::string>());
            if (it->is_number_integer()) type = ClickSoundFromValue(it->get<int>());
            if (type)
                g->soundType = *type;
            else
                spdlog::warn("layout: unknown click sound type on '{}'; using Button", n.Name());
        }
        // Passing the member as the fallback keeps the class's own default when the layout has no
        // such key.
        g->delayActiveTime = s.value("delayActiveTime", g->delayActiveTime);
    });
    layouts.Register("LoadingScreen", [](Node& n, const json& s) {
        auto* l = n.AddComponent<LoadingScreen>();
        l->loadingSpeed = s.value("loadingSpeed", l->loadingSpeed);
    });
    RegisterScreen<MainScreen>(layouts, "MainScreen");
    RegisterScreen<HomeUI>(layouts, "HomeUI");
    RegisterScreen<Settings>(layouts, "Settings");
    RegisterScreen<PauseNewPopup>(layouts, "PauseNewPopup");
    RegisterScreen<PauseUI>(layouts, "PauseUI");
    RegisterScreen<HelpUI>(layouts, "HelpUI");
    RegisterScreen<QuitconfirmGame>(layouts, "QuitconfirmGame");
    RegisterScreen<QuitconfirmPlay>(layouts, "QuitconfirmPlay");
    RegisterScreen<MessagePopup>(layouts, "MessagePopup");
    RegisterScreen<RatePopup>(layouts, "RatePopup");
    layouts.Register(ReviewDailogue::kName, [](Node& n, const json&) { n.AddComponent<ReviewDailogue>(); });
    RegisterScreen<MoreGamesPopup>(layouts, "MoreGamesPopup");
    RegisterScreen<LevelHelpPopup>(layouts, "LevelHelpPopup");
    RegisterScreen<ThemeUI>(layouts, "ThemeUI");
    RegisterScreen<BlockUI>(layouts, "BlockUI");
    layouts.Register("ThemeButton", [](Node& n, const json&) { n.AddComponent<ThemeButton>(); });
    ThemeHandler::RegisterLayouts(layouts);
    layouts.Register("ThemeHelp", [](Node& n, const json& s) {
        auto* h = n.AddComponent<ThemeHelp>();
        // The number is checked before the cast so that nothing outside 0 to 3 gets in: 3 is
        // taken, while 4 or -1 keeps the component's default and logs.
        int type = s.value("itemType", 0);
        if (type >= 0 && type <= 3)
            h->type = static_cast<ThemeHelp::ItemType>(type);
        else
            spdlog::warn("layout: ThemeHelp on '{}' has no item type {}; using BgSprite", n.Name(), type);
    });
}

}  // namespace

void EnsureLocalization(Context& ctx) {
    auto& loc = LocalizationManager::Instance();
    // Makes a call after enabling do nothing, so a language already in use is not replaced by the
    // system's.
    if (loc.IsEnabled()) return;
    if (auto text = ctx.resources.LoadText("text/localization", {".csv"}))
        loc.SetKeysFile(*text);
    else
        spdlog::error("the text table text/localization.csv is missing; labels show their keys");
    // Runs even when the table could not be read.
    loc.Enable(SystemLocale());
}

void RegisterShell(Context& ctx) {
    RegisterComponents(ctx.layouts);
    // The home screen is looked up on each call and not captured, since it may not exist yet; in
    // that case the hook does nothing.
    ShellHooks::Get().refreshThemeWidgets = [] {
        if (auto* ui = UIManager::Find())
            if (BaseUI* home = ui->Existing(UIScreens::HomeUI)) ThemeHelp::UpdateAllUnder(home->nodePtr());
    };
    SceneDefinition loading;
    loading.steps.push_back([](Node& root) {
        auto& c = Context::Current();
        // Comes before the layout and its fallback, as the notice below takes its text from the
        // table.
        EnsureLocalization(c);
        if (c.layouts.Load(c.resources, "UI/Screens/Loading", &root)) return;
        spdlog::error("not find path = UI/Screens/Loading");
        // Without its layout the loading screen still loads the game, only without a bar.
        Node* bare = root.CreateChild("Loading");
        bare->StretchToParent();
        bare->AddComponent<LoadingScreen>();
        Toast::Show(LocalizationManager::Instance().GetTextByKey("ui.notice.damaged"), 5.0f);
    });
    ctx.scenes.Register("Loading", std::move(loading));
    ctx.scenes.Register(LoadingScreen::kMainScene, MainSceneDefinition());
}

}  // namespace tf
