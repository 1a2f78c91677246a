/*
 * Describes the main scene as a list of build steps that share nothing but the root node, so later
 * steps find earlier nodes by name. Their order matters: the controller must exist before the
 * canvas is handed to it, and the canvas needs its UIManager before the mode list can be made.
 */
#include "shell/MainScene.h"

#include <spdlog/spdlog.h>

#include "core/GameController.h"
#include "engine/Context.h"
#include "profile/DateTimeManager.h"
#include "present/ThemeManager.h"
#include "present/ThemeManger.h"
#include "shell/MainSceneKeeper.h"
#include "shell/ShellBackKey.h"
#include "shell/ShellSetup.h"
#include "ui/UIManager.h"

namespace tf {

namespace {
constexpr const char* kCanvas = "UICanvas";
constexpr const char* kCoinLayout = "UI/Parts/CoinObj";
}  // namespace

SceneDefinition MainSceneDefinition() {
    SceneDefinition def;
    // The back-key table comes before the controller: on a press it acts first.
    def.steps.push_back([](Node& root) {
        // Localization and both theme managers are set up before the nodes and screens built after
        // them.
        EnsureLocalization(Context::Current());
        ThemeManager::Instance().Enable();
        ThemeManger::Instance().Enable();
        root.CreateChild("ShellBackKey")->AddComponent<ShellBackKey>();
        root.CreateChild("GameController")->AddComponent<GameController>();
        // Writes firstOpenedDate and lastOpenedDate once per run.
        root.CreateChild("DateTimeManager")->AddComponent<DateTimeManager>();
    });
    def.steps.push_back(
        [](Node& root) { root.CreateChild("MainSceneKeeper")->AddComponent<MainSceneKeeper>(); });
    def.steps.push_back([](Node& root) {
        auto& ctx = Context::Current();
        Node* canvas = root.CreateChild(kCanvas);
        canvas->StretchToParent();
        // A coin layout that fails to load is logged, and the canvas still gets its UIManager.
        if (!ctx.layouts.Load(ctx.resources, kCoinLayout, canvas))
            spdlog::error("not find path = {}", kCoinLayout);
        canvas->AddComponent<UIManager>();
        // The controller was made in the first step, so its canvas can only be filled in now.
        if (Node* controller = root.Find("GameController"))
            if (auto* gc = controller->GetComponent<GameController>()) gc->UICanvas = canvas;
    });
    def.steps.push_back([](Node& root) {
        // Get makes the mode list without opening it; MainSceneKeeper::Start pushes it later.
        if (Node* canvas = root.Find(kCanvas))
            if (auto* ui = canvas->GetComponent<UIManager>()) ui->Get(UIScreens::MainScreenUI);
    });
    return def;
}

}  // namespace tf
