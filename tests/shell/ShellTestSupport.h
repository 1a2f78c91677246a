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
#include "support/ScreenTest.h"
#include "support/TestContext.h"

namespace tf::test {

// The game's data (the shell's real layouts and text table) under stub layouts for the screens of
// the games and later work, the shell registered, and the main scene one call away.
class ShellTest : public ScreenTest {
  protected:
    static constexpr const char* kConfigAllOn =
        R"({ "leadboard":true,"rate":true,"share":true,"moregames":true,"channel":"GOOGLE"})";

    void SetUp() override {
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

    std::string config = kConfigAllOn;
};

}  // namespace tf::test
