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
#include "support/ScreenTest.h"
#include "support/TestContext.h"

namespace tf::test {
// Per translation unit: other test rooms have helpers of the same names.
namespace {

// The game's real layouts and text table, the shell, the economy popups and the grid results
// registered, stub layouts for the game screens, and the main scene started (mode list open).
class ProgressTest : public ScreenTest {
  protected:
    void SetUp() override {
        Stub({UIScreens::GamePlayUI, UIScreens::GamePlayHexUI, UIScreens::InGameUI});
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
    StubHost& host() { return OrvaneSdkManager::Instance().Stub(); }
    // The host reports the end of a rewarded video.
    void VideoEnds(bool success) { OrvaneSdkController::Receive("OnVideoADCallBack", success ? "1" : "0"); }
    int Coins() { return PlayerInfo::Instance().Coin(); }
    void SetCoins(int n) { PlayerInfo::Instance().Coin(n); }

    std::string config =
        R"({ "leadboard":true,"rate":true,"share":true,"moregames":true,"channel":"GOOGLE"})";
    FakeGameModule* game = nullptr;
};

}  // namespace
}  // namespace tf::test
