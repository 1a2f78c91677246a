#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/input/Keys.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "support/TestContext.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"

namespace tf::test {

// Stands in for a screen another piece of work owns: opening it is all it does.
struct StubScreen : BaseUI {
    int opens = 0;
    void UpdateUI() override { ++opens; }
};
// Like the rate popup: closing never changes the current screen.
struct KeepCurrentStub : StubScreen {
    void CloseAndNoOpenPreWind(bool) override { BaseUI::CloseAndNoOpenPreWind(false); }
};

// The harness of every screen test: a folder of stub layouts in front of the game's data, and the
// screen stack's questions and a player's hands (press a button, the back key, wait).
class ScreenTest : public ContextTest {
  protected:
    ScreenTest() {
        stubs_ = std::filesystem::temp_directory_path() /
                 ("tenfold-screens-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        for (const char* room : {"UI/Screens", "UI/Popups"})
            std::filesystem::create_directories(stubs_ / room);
        auto roots = Resources::DefaultRoots("/proc/self/exe");
        roots.insert(roots.begin(), stubs_.string());
        ctx->resources.SetRoots(roots);
        ctx->layouts.Register("StubScreen",
                              [](Node& n, const nlohmann::json&) { n.AddComponent<StubScreen>(); });
        ctx->layouts.Register("KeepCurrentStub",
                              [](Node& n, const nlohmann::json&) { n.AddComponent<KeepCurrentStub>(); });
    }
    ~ScreenTest() override { std::filesystem::remove_all(stubs_); }

    // The screen `id` is built from a stub layout with the component `type` (and a "Panel" child).
    void Stub(UIScreens id, const char* type = "StubScreen") {
        std::ofstream(stubs_ / (ScreenPath(id) + ".json"))
            << R"({"name":"stub","components":[{"type":")" << type << R"("}],"children":[{"name":"Panel"}]})";
    }
    void Stub(std::initializer_list<UIScreens> ids, const char* type = "StubScreen") {
        for (UIScreens id : ids) Stub(id, type);
    }
    // Where stub layouts go; a test may write a layout of its own (a damaged one, a test popup) there.
    const std::filesystem::path& StubFolder() const { return stubs_; }
    // A layout without a screen component: the id cannot be opened.
    // The real layout again, for a screen a fixture stubs.
    void Unstub(UIScreens id) { std::filesystem::remove(stubs_ / (ScreenPath(id) + ".json")); }
    void Unavailable(UIScreens id) {
        std::ofstream(stubs_ / (ScreenPath(id) + ".json")) << R"({"name":"broken"})";
    }

    UIScreens Current() const {
        BaseUI* c = ui ? ui->CurrentScreen() : nullptr;
        return c ? c->ID : UIScreens::NONEUI;
    }
    // The open screens, front first.
    std::vector<UIScreens> Opened() const {
        std::vector<UIScreens> out;
        for (auto& h : ui->OpenedUIs())
            if (Node* n = h.Get()) out.push_back(n->GetComponent<BaseUI>()->ID);
        return out;
    }
    template <class T = BaseUI>
    T* Screen(UIScreens id) {
        return dynamic_cast<T*>(ui->Get(id));
    }
    bool IsOpen(UIScreens id) {
        BaseUI* s = ui->Get(id);
        return s && s->isShow;
    }
    Node* NodeAt(UIScreens id, const std::string& path) {
        BaseUI* s = ui->Get(id);
        return s ? s->node().Find(path) : nullptr;
    }
    std::string TextAt(UIScreens id, const std::string& path) {
        Node* n = NodeAt(id, path);
        Text* t = n ? n->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no label at " + path + ">";
    }
    bool Shown(UIScreens id, const std::string& path) {
        Node* n = NodeAt(id, path);
        return n && n->ActiveInHierarchy();
    }
    Button* ButtonAt(UIScreens id, const std::string& path) {
        Node* n = NodeAt(id, path);
        return n ? n->GetComponent<Button>() : nullptr;
    }
    // A tap on a button of a screen, as the pointer would deliver it.
    void Press(UIScreens id, const std::string& path) {
        Button* b = ButtonAt(id, path);
        ASSERT_NE(b, nullptr) << ScreenName(id) << "/" << path;
        b->SimulateClick();
    }
    void PressBack() {
        ctx->input.QueueKey(Key::Back, true);
        Frames(1);
        ctx->input.QueueKey(Key::Back, false);
        Frames(1);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Sound paths played since the last call (music and effects).
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (auto& p : ctx->audio().TakePlays()) out.push_back(p.path);
        return out;
    }
    int CountPlayed(const std::string& path) {
        int n = 0;
        for (auto& p : Played()) n += p == path ? 1 : 0;
        return n;
    }

    UIManager* ui = nullptr;

  private:
    std::filesystem::path stubs_;
    static inline int counter_ = 0;
};

}  // namespace tf::test
