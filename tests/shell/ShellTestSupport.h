#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "engine/scene/Widgets.h"
#include "present/LocalizationManager.h"
#include "profile/DataConfigManager.h"
#include "shell/ShellSetup.h"
#include "ui/UIManager.h"
#include "support/FakeGameModule.h"
#include "support/TestContext.h"

namespace tf::test {

// Stands in for the screens other issues own, so the shell's routes can be followed.
struct StubScreen : BaseUI {
    int opens = 0;
    void UpdateUI() override { ++opens; }
};
// Like the rate popup: closing never changes the current screen.
struct KeepCurrentStub : StubScreen {
    void CloseAndNoOpenPreWind(bool) override { BaseUI::CloseAndNoOpenPreWind(false); }
};

// The game's data (the shell's real layouts and text table) under a folder of stub layouts for the
// screens of later issues, the shell registered, and the main scene one call away.
class ShellTest : public ContextTest {
  protected:
    static constexpr const char* kConfigAllOn =
        R"({ "leadboard":true,"rate":true,"share":true,"moregames":true,"channel":"GOOGLE"})";

    void SetUp() override {
        stubs = std::filesystem::temp_directory_path() /
                ("tenfold-shell-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(stubs / "UI/Screens");
        std::filesystem::create_directories(stubs / "UI/Popups");
        auto roots = Resources::DefaultRoots("/proc/self/exe");
        roots.insert(roots.begin(), stubs.string());
        ctx->resources.SetRoots(roots);
        ctx->layouts.Register("StubScreen",
                              [](Node& n, const nlohmann::json&) { n.AddComponent<StubScreen>(); });
        ctx->layouts.Register("KeepCurrentStub",
                              [](Node& n, const nlohmann::json&) { n.AddComponent<KeepCurrentStub>(); });
        using S = UIScreens;
        for (S id : {S::SelectBrixelModelPopup, S::ClassicHelpIntroPopup, S::timerModeIntroPopup,
                     S::PlusModeIntroScreen, S::BombModeIntroPopup, S::ColorModeIntroPopup, S::GamePlayUI,
                     S::GamePlayHexUI, S::GamePlaySlideUI, S::GamePopUI, S::InGameUI, S::GameOverUI,
                     S::GameOverNewUI, S::ThemeUI, S::BlockUI, S::MoreGamesPopup, S::DialogPopup2,
                     S::AchievementsPopup})
            Stub(id, "StubScreen");
        Stub(UIScreens::RatePopup, "KeepCurrentStub");
        DataConfigManager::Instance().configSource = [this] { return config; };
        RegisterShell(*ctx);
        EnsureLocalization(*ctx);
    }
    void TearDown() override { std::filesystem::remove_all(stubs); }

    void Stub(UIScreens id, const char* type) {
        std::ofstream(stubs / (ScreenPath(id) + ".json"))
            << R"({"name":"stub","components":[{"type":")" << type << R"("}],"children":[{"name":"Panel"}]})";
    }
    // A layout without a screen component: the id cannot be opened.
    void Unavailable(UIScreens id) {
        std::ofstream(stubs / (ScreenPath(id) + ".json")) << R"({"name":"broken"})";
    }

    // Builds the main scene and runs its first frame (the keeper opens the mode list).
    void StartMain() {
        ASSERT_TRUE(ctx->scenes.Load("MainScene"));
        Frames(1);
        ui = UIManager::Find();
        ASSERT_NE(ui, nullptr);
    }
    // A game of these modes, playing on `screen`.
    FakeGameModule& InstallGame(std::set<GameMode> modes, UIScreens screen = UIScreens::GamePlayUI) {
        FakeGameModule& game = FakeGameModule::Install(*ctx, std::move(modes));
        game.screen = screen;
        return game;
    }
    static std::set<GameMode> GridModes() {
        return {GameMode::classic, GameMode::plus, GameMode::timer, GameMode::bomb, GameMode::color};
    }

    UIScreens Current() const {
        BaseUI* c = ui ? ui->CurrentScreen() : nullptr;
        return c ? c->ID : UIScreens::NONEUI;
    }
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
    Button* ButtonAt(UIScreens id, const std::string& path) {
        BaseUI* s = ui->Get(id);
        Node* n = s ? s->node().Find(path) : nullptr;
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
    // Sound paths played since the last call (music and effects).
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (auto& p : ctx->audio().TakePlays()) out.push_back(p.path);
        return out;
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    std::filesystem::path stubs;
    std::string config = kConfigAllOn;
    UIManager* ui = nullptr;

  private:
    static inline int counter_ = 0;
};

}  // namespace tf::test
