/*
 * Breaks layout files on purpose and checks that the game tells the player and carries on. Damage
 * writes broken JSON into the stub folder, a scene or game is then opened, and the toast, the log
 * and the current screen show how the failure was handled.
 */
#include <fstream>

#include "support/FakeGameModule.h"
#include "shell/ShellTestSupport.h"
#include "support/LogCapture.h"
#include "ui/Toast.h"

namespace tf {
namespace {

// Layout files a player's disk or an editor damaged: the game says so and goes on.
class DamagedFiles : public test::ShellTest {
  protected:
    void Damage(const std::string& screenPath) {
        std::ofstream(StubFolder() / (screenPath + ".json")) << "{\"name\": \"Loading\",\n  \"children\": [ oops";
    }
    std::string Notice() {
        Toast* toast = Toast::Find();
        return toast ? toast->Showing() : "";
    }
};

TEST_F(DamagedFiles, ADamagedLoadingLayoutStillLeadsToTheModeList) {
    test::CapturedLog log;
    Damage("UI/Screens/Loading");
    ASSERT_TRUE(ctx->scenes.Load("Loading"));
    // Gives up after 1200 frames, so a scene that hangs fails the test instead of blocking it.
    for (int frame = 0; frame < 60 * 20 && ctx->scenes.ActiveName() == "Loading"; ++frame) Frames(1);
    ASSERT_EQ(ctx->scenes.ActiveName(), "MainScene") << "the loading scene hangs";
    Frames(1);
    ui = UIManager::Find();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Current(), UIScreens::MainScreenUI);
    EXPECT_EQ(Notice(), LocalizationManager::Instance().GetTextByKey("ui.notice.damaged"));
    // The log names the file and the place in it.
    EXPECT_TRUE(log.Contains((StubFolder() / "UI/Screens/Loading.json").string())) << log.Text();
    EXPECT_TRUE(log.Contains("line 2")) << log.Text();
}

// A game whose button opens its screen, as every game does.
struct OpensItsScreen : test::FakeGameModule {
    void Open(GameMode mode) override {
        FakeGameModule::Open(mode);
        UIManager::Instance().PushScreen(screen);
    }
};

TEST_F(DamagedFiles, AGameWhoseLayoutIsDamagedKeepsTheModeListAndSaysSo) {
    auto game = std::make_unique<OpensItsScreen>();
    game->modes = {GameMode::timer};
    ctx->Get<GameModules>().Add(std::move(game));
    StartMain();
    // Damaged only after start-up, which therefore has nothing to report: the notice is still
    // empty.
    Damage(ScreenPath(UIScreens::GamePlayUI));
    EXPECT_EQ(Notice(), "");
    Press(UIScreens::MainScreenUI, "Modes/timer");
    EXPECT_EQ(Current(), UIScreens::MainScreenUI);
    EXPECT_TRUE(Screen(UIScreens::MainScreenUI)->isShow);
    EXPECT_EQ(Notice(), LocalizationManager::Instance().GetTextByKey("ui.notice.cannotopen"));
    // Guards against a missing translation, where both sides above could be the bare key.
    EXPECT_NE(Notice(), "ui.notice.cannotopen");
}

}  // namespace
}  // namespace tf
