/*
 * Registers driver commands that report and change what is on show: the screens of the UIManager's
 * stack and the windows of the GameController. Each handler takes a JSON request and returns a
 * JSON answer, with a refusal going out through ErrorAnswer. The manager and the controller are
 * looked up anew on each call, as a scene may have neither. The commands that open something play
 * one frame before they answer.
 */
#include "app/ShellCommands.h"

#include "app/Driver.h"
#include "core/GameController.h"
#include "engine/Context.h"
#include "ui/UIManager.h"

namespace tf {

void RegisterShellCommands(Driver& driver) {
    using Json = Driver::Json;
    driver.Register("screens", [](const Json&) -> Json {
        const std::string& scene = Context::Current().scenes.ActiveName();
        UIManager* m = UIManager::Find();
        // Scenes without a screen stack (the jigsaw's) still say which scene is on show.
        if (!m)
            return {{"scene", scene},
                    {"current", "NONEUI"},
                    {"open", Json::array()},
                    {"preWindows", Json::array()}};
        // Both lists hold handles, not pointers. A handle whose node is gone gives null and is
        // left out, and so is a node without a BaseUI.
        Json open = Json::array(), pre = Json::array();
        for (auto& h : m->OpenedUIs())
            if (Node* n = h.Get())
                if (auto* ui = n->GetComponent<BaseUI>()) open.push_back(ScreenName(ui->ID));
        for (auto& h : m->PreWindowStack())
            if (Node* n = h.Get())
                if (auto* ui = n->GetComponent<BaseUI>()) pre.push_back(ScreenName(ui->ID));
        BaseUI* cur = m->CurrentScreen();
        return {{"scene", scene},
                {"current", cur ? ScreenName(cur->ID) : "NONEUI"},
                {"open", open},
                {"preWindows", pre}};
    });
    driver.Register("open", [&driver](const Json& r) -> Json {
        UIManager* m = UIManager::Find();
        if (!m) return ErrorAnswer("no screen stack in this scene");
        std::string name = r.value("screen", "");
        // The name is checked in two steps before anything is pushed: it must map to a screen id,
        // and the stack must have a screen for that id. A request without "screen" goes through
        // the same checks as an empty name.
        auto id = ScreenFromName(name);
        if (!id) return ErrorAnswer("unknown screen '" + name + "'");
        if (!m->Get(*id)) return ErrorAnswer("screen '" + name + "' has no layout");
        if (r.value("popup", false))
            m->PushPopup(*id);
        else
            m->PushScreen(*id);
        driver.Frame();
        return {{"screen", name}};
    });
    // A named window of the game controller (the review prompt), as the game would spawn it.
    driver.Register("window", [&driver](const Json& r) -> Json {
        GameController* controller = GameController::Find();
        if (!controller) return ErrorAnswer("no game controller in this scene");
        std::string name = r.value("name", "");
        // The second argument puts the window on the controller's own window stack, so the next
        // back press acts on it first.
        if (!controller->SpawnUIScreen(name, true)) return ErrorAnswer("no window layout '" + name + "'");
        driver.Frame();
        return {{"window", name}};
    });
}

}  // namespace tf
