/*
 * Checks what a press of the back key does, first per screen and then together with the
 * GameController's window stack. In the table-driven part a case's setup arranges screens on top
 * of a started main scene, the test presses once, and the current screen, the open ones and the
 * click sound are compared with the case. The later tests follow presses in a row and watch that
 * the mode list's node survives being popped off the stack. The games are fakes that record
 * pauses, back keys and trips home.
 */
#include <functional>

#include "core/GameController.h"
#include "shell/MainScreen.h"
#include "shell/Settings.h"
#include "shell/ShellHooks.h"
#include "shell/ShellTestSupport.h"

namespace tf {
namespace {

using S = UIScreens;

// Declared early because BackCase names the class in its callbacks, while the class itself takes
// BackCase as its parameter type.
class BackKeyTable;

struct BackCase {
    const char* name;
    // Runs after SetUp, so it starts with the main screen open and four fake games installed.
    std::function<void(BackKeyTable&, UIManager&)> setup;
    S expectCurrent;
    std::vector<S> expectOpen;  // front first
    std::function<void(BackKeyTable&)> check;
};

// GoogleTest finds this by argument lookup and prints the case name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name;
}

class BackKeyTable : public test::ShellTest, public ::testing::WithParamInterface<BackCase> {
  public:
    void SetUp() override {
        ShellTest::SetUp();
        grid = &InstallGame(GridModes());
        hex = &InstallGame({GameMode::hexa}, S::GamePlayHexUI);
        pop = &InstallGame({GameMode::pop}, S::GamePopUI);
        // Pop alone is set to take the back key itself, which one row of the table depends on.
        pop->handlesBackKey = true;
        falling = &InstallGame({GameMode::tetris}, S::InGameUI);
        StartMain();
    }
    // A game of `mode` is current; what its module saw so far is forgotten.
    void Play(GameMode mode) {
        GameController::GamePlayMode(mode);
        // Some checks compare the whole pause list, so pauses recorded while the setup pushed
        // screens would break them.
        for (auto* g : {grid, hex, pop, falling}) g->pauses.clear();
    }
    test::FakeGameModule *grid = nullptr, *hex = nullptr, *pop = nullptr, *falling = nullptr;
};

void Over(UIManager& m, S screen, S popup) {
    m.PushScreen(screen);
    m.PushPopup(popup);
}

// The setups differ in the top screen and, where it matters, in the current mode. The same
// GameOverNewUI sends the grid game home in one row and the hex game in another, depending on that
// mode, which is why some rows call Play.
const BackCase kCases[] = {
    {"GridGamePauses",
     [](auto&, UIManager& m) { m.PushScreen(S::GamePlayUI); },
     S::PauseNewPopup,
     {S::PauseNewPopup, S::GamePlayUI},
     {}},
    {"HexGamePauses",
     [](BackKeyTable& t, UIManager& m) {
         t.Play(GameMode::hexa);
         m.PushScreen(S::GamePlayHexUI);
     },
     S::PauseNewPopup,
     {S::PauseNewPopup, S::GamePlayHexUI},
     {}},
    {"FallingGamePauses",
     [](BackKeyTable& t, UIManager& m) {
         t.Play(GameMode::tetris);
         m.PushScreen(S::InGameUI);
     },
     S::PauseUI,
     {S::PauseUI, S::InGameUI},
     {}},
    {"AGameThatPausesItselfIsAskedFirst",
     [](BackKeyTable& t, UIManager& m) {
         t.Play(GameMode::pop);
         m.PushScreen(S::GamePopUI);
     },
     S::GamePopUI,
     {S::GamePopUI},
     [](BackKeyTable& t) {
         // The key reaches the module of the current mode and not the grid game, and the screen
         // stays because that module deals with it.
         EXPECT_EQ(t.pop->backKeys, 1);
         EXPECT_EQ(t.grid->backKeys, 0);
     }},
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
         EXPECT_EQ(t.grid->homes, std::vector<GameMode>{GameMode::classic});
         EXPECT_TRUE(t.hex->homes.empty());
     }},
    {"HexResultsResetTheHexTray",
     [](BackKeyTable& t, UIManager& m) {
         t.Play(GameMode::hexa);
         m.PushScreen(S::GameOverNewUI);
     },
     S::MainScreenUI,
     {S::MainScreenUI},
     [](BackKeyTable& t) {
         EXPECT_EQ(t.hex->homes, std::vector<GameMode>{GameMode::hexa});
         EXPECT_TRUE(t.grid->homes.empty());
     }},
    {"GridPauseResumesTheGame",
     [](BackKeyTable& t, UIManager& m) {
         // The screens go up before Play, so that its clearing removes what they recorded and the
         // list holds just the resume, a single false.
         Over(m, S::GamePlayUI, S::PauseNewPopup);
         t.Play(GameMode::timer);
     },
     S::GamePlayUI,
     {S::GamePlayUI},
     [](BackKeyTable& t) { EXPECT_EQ(t.grid->pauses, std::vector<bool>{false}); }},
    {"FallingPauseContinues",
     [](BackKeyTable& t, UIManager& m) {
         Over(m, S::InGameUI, S::PauseUI);
         t.Play(GameMode::tetris);
     },
     S::InGameUI,
     {S::InGameUI},
     [](BackKeyTable& t) { EXPECT_EQ(t.falling->pauses, std::vector<bool>{false}); }},
    {"ThemeReturnsToTheFallingPause",
     [](auto&, UIManager& m) {
         // This flag decides where ThemeUI returns to: set, it is the falling game's pause; left
         // alone, as in the next row, the results.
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
    // Empties the recorded sounds so that the click found below comes from the press and not from
    // the setup.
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

// The row names become test names, so they have to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Screens, BackKeyTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The screen table and the controller's window stack both act on each press.
class BackKeyWindowStack : public test::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartMain();
        main = Screen<MainScreen>(S::MainScreenUI);
        // The handle can report a destroyed node, where reading through main would touch freed
        // memory.
        mainHandle = main->node().Handle();
        controller = GameController::Find();
        ASSERT_NE(controller, nullptr);
    }
    // The mode list is intact and shown.
    void ExpectModeListShown() {
        // A failure here leaves just this helper, before main is dereferenced; the calling test
        // runs on.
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

// One press does two things here: the controller pops the list off its stack, and the screen table
// opens the quit confirmation. The pop must not destroy the list, because it is still the screen
// behind the popup.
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
    // The stack entry and the current screen are the same popup here. After one press it has to be
    // off the stack and inactive but alive, with the mode list current and no quit confirmation
    // opened.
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
