#include <functional>

#include "core/GameController.h"
#include "shell/MainScreen.h"
#include "shell/Settings.h"
#include "shell/ShellHooks.h"
#include "shell/ShellTestSupport.h"

namespace tf {
namespace {

using S = UIScreens;

class BackKeyTable;

struct BackCase {
    const char* name;
    std::function<void(BackKeyTable&, UIManager&)> setup;
    S expectCurrent;
    std::vector<S> expectOpen;  // front first
    std::function<void(BackKeyTable&)> check;
};

void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name;
}

class BackKeyTable : public test::ShellTest, public ::testing::WithParamInterface<BackCase> {
  public:
    void SetUp() override {
        ShellTest::SetUp();
        auto& hooks = ShellHooks::Get();
        hooks.popPauseButton = [this] { ++popPause; };
        hooks.resetGridTray = [this] { ++gridTray; };
        hooks.resetHexTray = [this] { ++hexTray; };
        hooks.pauseFallingGame = [this](bool p) { fallingPauses.push_back(p); };
        StartMain();
    }
    using ShellTest::AttachGrid;
    using ShellTest::grid;
    int popPause = 0, gridTray = 0, hexTray = 0;
    std::vector<bool> fallingPauses;
};

void Over(UIManager& m, S screen, S popup) {
    m.PushScreen(screen);
    m.PushPopup(popup);
}

const BackCase kCases[] = {
    {"GridGamePauses",
     [](auto&, UIManager& m) { m.PushScreen(S::GamePlayUI); },
     S::PauseNewPopup,
     {S::PauseNewPopup, S::GamePlayUI},
     {}},
    {"HexGamePauses",
     [](auto&, UIManager& m) { m.PushScreen(S::GamePlayHexUI); },
     S::PauseNewPopup,
     {S::PauseNewPopup, S::GamePlayHexUI},
     {}},
    {"FallingGamePauses",
     [](auto&, UIManager& m) { m.PushScreen(S::InGameUI); },
     S::PauseUI,
     {S::PauseUI, S::InGameUI},
     {}},
    {"StarPopPressesItsPauseButton",
     [](auto&, UIManager& m) { m.PushScreen(S::GamePopUI); },
     S::GamePopUI,
     {S::GamePopUI},
     [](BackKeyTable& t) { EXPECT_EQ(t.popPause, 1); }},
    {"StarPopPauseGoesHome",
     [](auto&, UIManager& m) { Over(m, S::GamePopUI, S::HelpUI); },
     S::MainScreenUI,
     {S::MainScreenUI},
     {}},
    {"FallingResultsGoHome",
     [](auto&, UIManager& m) { Over(m, S::InGameUI, S::GameOverUI); },
     S::MainScreenUI,
     {S::MainScreenUI},
     {}},
    {"MoreGamesGoesHome",
     [](auto&, UIManager& m) { m.PushPopup(S::MoreGamesPopup); },
     S::MainScreenUI,
     {S::MainScreenUI},
     {}},
    {"ModeListAsksToQuit",
     [](auto&, UIManager&) {},
     S::QuitConfirmGamePopup,
     {S::QuitConfirmGamePopup, S::MainScreenUI},
     {}},
    {"GridResultsGoHomeWithAnEmptyGame",
     [](auto&, UIManager& m) {
         GameDataManager::Instance().lastMoveData = "<resources/>";
         m.PushScreen(S::GameOverNewUI);
     },
     S::MainScreenUI,
     {S::MainScreenUI},
     [](BackKeyTable& t) {
         EXPECT_EQ(t.gridTray, 1);
         EXPECT_EQ(t.hexTray, 0);
         EXPECT_TRUE(GameDataManager::Instance().lastMoveData.empty());
     }},
    {"HexResultsResetTheHexTray",
     [](auto&, UIManager& m) {
         GameController::GamePlayMode(GameMode::hexa);
         m.PushScreen(S::GameOverNewUI);
     },
     S::MainScreenUI,
     {S::MainScreenUI},
     [](BackKeyTable& t) {
         EXPECT_EQ(t.hexTray, 1);
         EXPECT_EQ(t.gridTray, 0);
     }},
    {"GridPauseResumesTheTimer",
     [](BackKeyTable& t, UIManager& m) {
         GameController::GamePlayMode(GameMode::timer);
         t.AttachGrid();
         Over(m, S::GamePlayUI, S::PauseNewPopup);
     },
     S::GamePlayUI,
     {S::GamePlayUI},
     [](BackKeyTable& t) { EXPECT_EQ(t.grid.pauses, std::vector<bool>{false}); }},
    {"FallingPauseContinues",
     [](auto&, UIManager& m) { Over(m, S::InGameUI, S::PauseUI); },
     S::InGameUI,
     {S::InGameUI},
     [](BackKeyTable& t) { EXPECT_EQ(t.fallingPauses, std::vector<bool>{false}); }},
    {"ThemeReturnsToTheFallingPause",
     [](auto&, UIManager& m) {
         m.TetrisModelPause = true;
         m.PushScreen(S::ThemeUI);
     },
     S::PauseUI,
     {S::PauseUI},
     {}},
    {"ThemeReturnsToTheResults",
     [](auto&, UIManager& m) { m.PushScreen(S::ThemeUI); },
     S::GameOverUI,
     {S::GameOverUI},
     {}},
    {"RewardDialogIgnoresTheKey",
     [](auto&, UIManager& m) { m.PushPopup(S::DialogPopup2); },
     S::DialogPopup2,
     {S::DialogPopup2, S::MainScreenUI},
     {}},
    {"AnyOtherScreenCloses",
     [](auto&, UIManager& m) { m.PushPopup(S::SettingsPopup); },
     S::MainScreenUI,
     {S::MainScreenUI},
     {}},
};

TEST_P(BackKeyTable, ActsOnTheCurrentScreen) {
    const BackCase& c = GetParam();
    c.setup(*this, *ui);
    Frames(2);
    Played();
    PressBack();
    EXPECT_EQ(Current(), c.expectCurrent) << ScreenName(Current());
    EXPECT_EQ(Opened(), c.expectOpen);
    std::vector<std::string> sounds = Played();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "audio/button3"), sounds.end()) << "every press clicks";
    if (c.check) c.check(*this);
    // Whatever happened, the window shows a screen.
    Frames(20);
    ASSERT_NE(ui->CurrentScreen(), nullptr);
    EXPECT_TRUE(ui->CurrentScreen()->node().ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The screen table and the controller's window stack both act on each press.
class BackKeyWindowStack : public test::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartMain();
        main = Screen<MainScreen>(S::MainScreenUI);
        mainHandle = main->node().Handle();
        controller = GameController::Find();
        ASSERT_NE(controller, nullptr);
    }
    // The mode list is intact and shown.
    void ExpectModeListShown() {
        ASSERT_TRUE(mainHandle.Alive());
        EXPECT_TRUE(main->node().ActiveInHierarchy());
        EXPECT_TRUE(main->isShow);
    }
    MainScreen* main = nullptr;
    NodeHandle mainHandle;
    GameController* controller = nullptr;
};

TEST_F(BackKeyWindowStack, EmptyStackOpensAndClosesTheQuitConfirmation) {
    ASSERT_TRUE(controller->WindowStack().empty());
    PressBack();
    EXPECT_EQ(Current(), S::QuitConfirmGamePopup);
    ExpectModeListShown();
    Seconds(0.6);
    PressBack();
    Frames(20);
    EXPECT_EQ(Current(), S::MainScreenUI);
    EXPECT_FALSE(Screen(S::QuitConfirmGamePopup)->node().ActiveSelf());
    ExpectModeListShown();
}

TEST_F(BackKeyWindowStack, ModeListPushedByTheMenuIsLetGoNotDestroyed) {
    main->OnMenuClick();
    ASSERT_EQ(controller->WindowStack().size(), 1u);
    EXPECT_EQ(controller->WindowStack().back().Get(), &main->node());
    Seconds(1.1);  // the menu's input gate
    PressBack();
    EXPECT_TRUE(controller->WindowStack().empty());
    EXPECT_EQ(Current(), S::QuitConfirmGamePopup);
    Frames(20);
    ExpectModeListShown();
    Seconds(0.6);
    PressBack();
    Frames(20);
    EXPECT_EQ(Current(), S::MainScreenUI);
    ExpectModeListShown();
}

TEST_F(BackKeyWindowStack, SettingsPushedByItsMenuClosesOnce) {
    ui->PushPopup(S::SettingsPopup);
    auto* settings = Screen<Settings>(S::SettingsPopup);
    NodeHandle settingsHandle = settings->node().Handle();
    settings->OnMenuClick();
    ASSERT_TRUE(settings->isMenuOpened);
    ASSERT_EQ(controller->WindowStack().size(), 1u);
    Seconds(1.1);
    PressBack();
    Frames(20);
    EXPECT_TRUE(controller->WindowStack().empty());
    EXPECT_TRUE(settingsHandle.Alive());
    EXPECT_FALSE(settings->node().ActiveSelf());
    EXPECT_EQ(Current(), S::MainScreenUI);
    ExpectModeListShown();
    // The next press is the mode list's own again.
    Seconds(0.6);
    PressBack();
    EXPECT_EQ(Current(), S::QuitConfirmGamePopup);
}

}  // namespace
}  // namespace tf
