#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "grid/GameOverSetup.h"
#include "profile/DataConfigManager.h"
#include "profile/PlayerInfo.h"
#include "progress/ProgressSetup.h"
#include "services/OrvaneSdkController.h"
#include "services/OrvaneSdkManager.h"
#include "shell/ShellSetup.h"
#include "ui/UIManager.h"
#include "support/FakeGameModule.h"
#include "support/TestContext.h"

namespace tf::test {
// Per translation unit: other test rooms have helpers of the same names.
namespace {

// Stands in for the game screens of other issues, so the routes into them can be followed.
struct GameScreenStub : BaseUI {
    int opens = 0;
    void UpdateUI() override { ++opens; }
};

// The game's real layouts and text table, the shell, the economy popups and the grid results
// registered, stub layouts for the game screens, and the main scene started (mode list open).
class ProgressTest : public ContextTest {
  protected:
    void SetUp() override {
        stubs = std::filesystem::temp_directory_path() /
                ("tenfold-progress-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(stubs / "UI/Screens");
        auto roots = Resources::DefaultRoots("/proc/self/exe");
        roots.insert(roots.begin(), stubs.string());
        ctx->resources.SetRoots(roots);
        ctx->layouts.Register("GameScreenStub",
                              [](Node& n, const nlohmann::json&) { n.AddComponent<GameScreenStub>(); });
        for (UIScreens id : {UIScreens::GamePlayUI, UIScreens::GamePlayHexUI, UIScreens::InGameUI})
            std::ofstream(stubs / (ScreenPath(id) + ".json"))
                << R"({"name":"stub","components":[{"type":"GameScreenStub"}]})";
        DataConfigManager::Instance().configSource = [this] { return config; };
        RegisterShell(*ctx);
        RegisterProgress(*ctx);
        RegisterGridResults(*ctx);
        EnsureLocalization(*ctx);
        // The square-grid modes' game, answering for the stub game screen.
        game = &FakeGameModule::Install(
            *ctx, {GameMode::classic, GameMode::plus, GameMode::timer, GameMode::bomb, GameMode::color});
        game->best = 321;
        ASSERT_TRUE(ctx->scenes.Load("MainScene"));
        Frames(1);
        ui = UIManager::Find();
        ASSERT_NE(ui, nullptr);
        Played();
    }
    void TearDown() override { std::filesystem::remove_all(stubs); }

    StubHost& host() { return OrvaneSdkManager::Instance().Stub(); }
    // The host reports the end of a rewarded video.
    void VideoEnds(bool success) { OrvaneSdkController::Receive("OnVideoADCallBack", success ? "1" : "0"); }
    int Coins() { return PlayerInfo::Instance().Coin(); }
    void SetCoins(int n) { PlayerInfo::Instance().Coin(n); }

    UIScreens Current() const {
        BaseUI* c = ui->CurrentScreen();
        return c ? c->ID : UIScreens::NONEUI;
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
    // A tap on a button, as the pointer would deliver it.
    void Press(UIScreens id, const std::string& path) {
        Node* n = NodeAt(id, path);
        Button* b = n ? n->GetComponent<Button>() : nullptr;
        ASSERT_NE(b, nullptr) << ScreenName(id) << "/" << path;
        b->SimulateClick();
    }
    // Sound paths played since the last call.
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
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    std::filesystem::path stubs;
    std::string config =
        R"({ "leadboard":true,"rate":true,"share":true,"moregames":true,"channel":"GOOGLE"})";
    UIManager* ui = nullptr;
    FakeGameModule* game = nullptr;

  private:
    static inline int counter_ = 0;
};

}  // namespace
}  // namespace tf::test
