/*
 * Plays through the shell's popups on top of the main scene: settings, the two pause screens, the
 * quit confirmations, the message popup, the coin display and the click guard. Tests open a screen
 * through the manager, press buttons by node path, and then read the profile, the preferences, the
 * platform or a fake game module that records restarts and pauses. Effects that take time, such as
 * animations, click gates and delayed quits, are reached by running frames or seconds. Recorded
 * pauses and sounds are cleared just before the action under test, so only its own entries are
 * compared.
 */
#include <algorithm>

#include "core/GameController.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "profile/PlayerInfo.h"
#include "services/ShareManager.h"
#include "ui/ClickGuard.h"
#include "shell/MessagePopup.h"
#include "shell/PauseNewPopup.h"
#include "shell/PauseUI.h"
#include "shell/QuitconfirmGame.h"
#include "shell/Settings.h"
#include "shell/ShellHooks.h"
#include "shell/ShellTestSupport.h"

namespace tf {
namespace {

using S = UIScreens;

// Starts each test with the mode list open. The aliases further down reuse this fixture only to
// group the tests under other suite names.
class ShellPopups : public test::ShellTest {
  protected:
    // The base SetUp registers the shell and the stub layouts, which must be in place before the
    // main scene loads.
    void SetUp() override {
        ShellTest::SetUp();
        StartMain();
    }
};

using SettingsPopup = ShellPopups;

TEST_F(SettingsPopup, ShowsTheVersionAndTheLeaderboardDotUntilTheRewardWasPaid) {
    ui->PushPopup(S::SettingsPopup);
    auto* settings = Screen<Settings>(S::SettingsPopup);
    EXPECT_EQ(settings->versionText->GetComponent<Text>()->text, "V" + ctx->platform.VersionText());
    EXPECT_TRUE(settings->leaderboardRedDot->ActiveSelf());
    Press(S::SettingsPopup, "Panel/MainPanel/Leaderboard");
    // The press alone hides the dot, without reopening the popup.
    EXPECT_FALSE(settings->leaderboardRedDot->ActiveSelf());
    settings->CloseAndNoOpenPreWind(true);
    // Once the profile holds a count of 1, a freshly opened popup must not show the dot again.
    PlayerInfo::Instance().ShowLeaderBoardTimes(1);
    ui->PushPopup(S::SettingsPopup);
    EXPECT_FALSE(settings->leaderboardRedDot->ActiveSelf());
}

TEST_F(SettingsPopup, PrivacyOpensTheConfiguredLink) {
    ui->PushPopup(S::SettingsPopup);
    Press(S::SettingsPopup, "Panel/MainPanel/Privacy");
    ASSERT_EQ(ctx->platform.openedUrls.size(), 1u);
    EXPECT_EQ(ctx->platform.openedUrls[0], DataConfigManager::Instance().PrivacyUrl());
}

TEST_F(SettingsPopup, MenuOpensThroughTheGateAndFoldsWhenTheControllerLetsGo) {
    ui->PushPopup(S::SettingsPopup);
    auto* settings = Screen<Settings>(S::SettingsPopup);
    Node* menu = settings->node().Find("Panel/MenuList");
    Node* panel = settings->node().Find("Panel");
    auto* chevron = settings->node().Find("Panel/Menu/Icon")->GetComponent<Image>();
    // Taken while the menu is folded; the open panel must be exactly the menu's height taller, and
    // folding must return to this value.
    float closedHeight = panel->Size().y;
    settings->OnMenuClick();
    EXPECT_TRUE(settings->isMenuOpened);
    EXPECT_EQ(chevron->sprite, Settings::kMenuOpenedSprite);
    EXPECT_EQ(menu->GetComponent<Animator>()->LastTrigger(), "Open-Settings");
    // The menu node and the panel height are checked only once the animation has had time to run.
    Frames(20);
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->Size().y, closedHeight + menu->Size().y);
    // The open menu puts one entry on the controller's window stack, and folding takes it off
    // again.
    ASSERT_EQ(GameController::Find()->WindowStack().size(), 1u);
    settings->OnMenuClick();  // within the 1 s gate: ignored
    EXPECT_TRUE(settings->isMenuOpened);
    // Just past the 1 s gate, so the next click counts.
    Seconds(1.1);
    settings->OnMenuClick();
    EXPECT_FALSE(settings->isMenuOpened);
    EXPECT_TRUE(GameController::Find()->WindowStack().empty());
    EXPECT_EQ(menu->GetComponent<Animator>()->LastTrigger(), "Close-Settings");
    EXPECT_EQ(chevron->sprite, Settings::kMenuClosedSprite);
    Frames(20);
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->Size().y, closedHeight);
    EXPECT_TRUE(settings->isShow) << "folding the menu keeps the settings open";
}

TEST_F(SettingsPopup, CloseReturnsToTheModeListAlone) {
    ui->PushPopup(S::SettingsPopup);
    Press(S::SettingsPopup, "Panel/Close");
    EXPECT_EQ(Current(), S::MainScreenUI);
    EXPECT_EQ(Opened(), std::vector<S>{S::MainScreenUI});
}

TEST_F(SettingsPopup, ShareHandsTheInvitationToTheShareFacility) {
    ui->PushPopup(S::SettingsPopup);
    Press(S::SettingsPopup, "Panel/MainPanel/Share");
    Press(S::SettingsPopup, "Panel/MainPanel/Share");  // ignored while the first share runs
    // The share does not finish within the click, so frames must run before anything is recorded
    // as sent.
    Frames(120);
    const auto& sent = ShareManager::Instance().Sent();
    ASSERT_EQ(sent.size(), 1u);
    // rfind with position 0 tests for a prefix: the message must begin with the tip, and more text
    // may follow.
    EXPECT_EQ(sent[0].text.rfind(LocalizationManager::Instance().GetTextByKey("ShareTip2"), 0), 0u) << sent[0].text;
    EXPECT_EQ(sent[0].type, "text/plain");
    EXPECT_TRUE(sent[0].stream.empty());
}

using PauseScreens = ShellPopups;

TEST_F(PauseScreens, GridPauseStoresTheGameWhenItOpens) {
    InstallGame(GridModes()).StoresDocument();
    ui->PushScreen(S::GamePlayUI);
    ui->PushPopup(S::PauseNewPopup);
    // No button was pressed: opening the popup is enough to write the save.
    EXPECT_FALSE(ctx->prefs().GetString(GameDataManager::GameDataKey(GameMode::classic)).empty());
}

// Two games are installed side by side, and each restart must reach only the one that owns the
// current mode.
TEST_F(PauseScreens, GridRestartAsksTheGameOfTheModeAndResetsTheCounters) {
    auto& grid = InstallGame(GridModes());
    auto& hex = InstallGame({GameMode::hexa}, S::GamePlayHexUI);
    for (GameMode mode : {GameMode::hexa, GameMode::bomb}) {
        GameController::GamePlayMode(mode);
        // Set to a value other than zero, so that the reset by Restart can be seen.
        GameState::Get().ReviveTimes = 2;
        UIScreens game = mode == GameMode::hexa ? S::GamePlayHexUI : S::GamePlayUI;
        ui->PushScreen(game);
        ui->PushPopup(S::PauseNewPopup);
        Press(S::PauseNewPopup, "Panel/Restart");
        EXPECT_EQ(GameState::Get().ReviveTimes, 0);
    }
    // One entry in each list after both rounds: hexa never reached the grid game, nor bomb the hex
    // game.
    EXPECT_EQ(hex.restarts, std::vector<GameMode>{GameMode::hexa});
    EXPECT_EQ(grid.restarts, std::vector<GameMode>{GameMode::bomb});
}

TEST_F(PauseScreens, GridResumeHandsBackTheGameAndRestartsTheTimer) {
    auto& grid = InstallGame(GridModes());
    GameController::GamePlayMode(GameMode::timer);
    ui->PushScreen(S::GamePlayUI);
    ui->PushPopup(S::PauseNewPopup);
    // Drops what opening the screens recorded, leaving only the call made by Resume.
    grid.pauses.clear();
    Press(S::PauseNewPopup, "Panel/Resume");
    EXPECT_EQ(Current(), S::GamePlayUI);
    EXPECT_EQ(grid.pauses, std::vector<bool>{false});
}

TEST_F(PauseScreens, FallingPauseTogglesChooseTheControlLayout) {
    // Stored before the popup opens, because its toggles show the saved choice: 2 is toggle C and
    // 1 is toggle B.
    PlayerInfo::Instance().OperatorType(2);
    ui->PushScreen(S::InGameUI);
    ui->PushPopup(S::PauseUI);
    // Opening this pause screen sets the flag that the theme shop's back button depends on.
    EXPECT_TRUE(ui->TetrisModelPause);
    auto toggle = [&](const char* name) {
        return ButtonAt(S::PauseUI, std::string("Panel/Layouts/") + name);
    };
    EXPECT_TRUE(static_cast<Toggle*>(toggle("C"))->IsOn());
    EXPECT_FALSE(static_cast<Toggle*>(toggle("A"))->IsOn());
    toggle("B")->SimulateClick();
    EXPECT_EQ(PlayerInfo::Instance().OperatorType(), 1);
    EXPECT_FALSE(static_cast<Toggle*>(toggle("C"))->IsOn());
    toggle("B")->SimulateClick();  // already on: a group keeps one on, nothing changes
    EXPECT_EQ(PlayerInfo::Instance().OperatorType(), 1);
}

TEST_F(PauseScreens, FallingReplayResetsTheCountersAndRestartsTheGame) {
    auto& falling = InstallGame({GameMode::tetris}, S::InGameUI);
    GameController::GamePlayMode(GameMode::tetris);
    GameState::Get().VideoReviveTimes = 1;
    ui->PushScreen(S::InGameUI);
    ui->PushPopup(S::PauseUI);
    falling.pauses.clear();
    Press(S::PauseUI, "Panel/Replay");
    EXPECT_EQ(falling.restarts, std::vector<GameMode>{GameMode::tetris});
    // Replay also lifts the pause, with a single call.
    EXPECT_EQ(falling.pauses, std::vector<bool>{false});
    EXPECT_EQ(GameState::Get().VideoReviveTimes, 0);
}

using QuitConfirm = ShellPopups;

TEST_F(QuitConfirm, OkStoresTheGameAndQuitsFourTenthsOfASecondLater) {
    InstallGame(GridModes()).StoresDocument();
    ui->PushPopup(S::QuitConfirmGamePopup);
    // Called only to empty the list of recorded sounds, so that the next call returns just the
    // sound of the press.
    Played();
    Press(S::QuitConfirmGamePopup, "Panel/Ok");
    EXPECT_EQ(Played(), std::vector<std::string>{"audio/button1"});
    EXPECT_FALSE(ctx->prefs().GetString(GameDataManager::GameDataKey(GameMode::classic)).empty());
    // 0.35 s is short of the 0.4 s delay, and the further 0.1 s makes 0.45 s and passes it.
    Seconds(0.35);
    EXPECT_FALSE(ctx->ExitRequested());
    EXPECT_FALSE(ctx->QuitRequested());
    Seconds(0.1);
    EXPECT_TRUE(ctx->QuitRequested());
    EXPECT_TRUE(ctx->ExitRequested());
}

TEST_F(QuitConfirm, CancelClosesAndTheModeListIsCurrentAgain) {
    ui->PushPopup(S::QuitConfirmGamePopup);
    Press(S::QuitConfirmGamePopup, "Panel/Close");
    // Longer than the quit delay, so a quit started by mistake would have happened by now.
    Seconds(1);
    EXPECT_EQ(Current(), S::MainScreenUI);
    EXPECT_FALSE(ctx->ExitRequested());
}

TEST_F(QuitConfirm, InGameConfirmationPausesTheGridWhileShown) {
    auto& grid = InstallGame(GridModes());
    ui->PushScreen(S::GamePlayUI);
    grid.pauses.clear();
    ui->PushPopup(S::QuitConfirmPlayPopup);
    EXPECT_EQ(grid.pauses, std::vector<bool>{true});
    Press(S::QuitConfirmPlayPopup, "Panel/No");
    EXPECT_EQ(Current(), S::QuitConfirmPlayPopup) << "no keeps the current screen";
    // The game gets its second entry, the resume, while these frames run the popup's closing.
    Frames(20);
    EXPECT_EQ(grid.pauses, (std::vector<bool>{true, false}));
}

TEST_F(ShellPopups, MessagePopupClosesItself) {
    ui->PushPopup(S::MessagePopup);
    Screen<MessagePopup>(S::MessagePopup)->SetMessage("hello");
    Press(S::MessagePopup, "Panel/Ok");
    Frames(20);
    EXPECT_EQ(Current(), S::MainScreenUI);
    EXPECT_FALSE(Screen(S::MessagePopup)->node().ActiveSelf());
}

// The icon is a child of the background while the label is a sibling of it, so the icon's local
// position is relative to the background.
class ShellCoinDisplay : public ShellPopups {
  protected:
    Node* Bg() { return ui->CoinObj()->Find("TotalCoinbg"); }
    Node* Icon() { return ui->CoinObj()->Find("TotalCoinbg/TotalCoinIcon"); }
    Text* Label() { return ui->CoinObj()->Find("TotalCoin")->GetComponent<Text>(); }
};

TEST_F(ShellCoinDisplay, BackgroundWidensWithTheDigitsAndKeepsItsLastWidth) {
    Vec2 size = Bg()->Size();
    Vec2 icon = Icon()->LocalPosition();
    auto& p = PlayerInfo::Instance();
    // A single digit keeps the width and icon position of the layout.
    p.Coin(5);
    EXPECT_FLOAT_EQ(Bg()->Size().x, size.x);
    EXPECT_FLOAT_EQ(Icon()->LocalPosition().x, icon.x);
    // 5 + 12340 = 12345, four digits more than before. The background grows by 64, or 16 for each
    // extra digit, and the icon moves left by 60, or 15 for each. Both change at once, before the
    // label has finished counting.
    p.Coin(p.Coin() + 12340);
    EXPECT_FLOAT_EQ(Bg()->Size().x, size.x + 64);
    EXPECT_FLOAT_EQ(Bg()->Size().y, size.y);
    EXPECT_FLOAT_EQ(Icon()->LocalPosition().x, icon.x - 60);
    EXPECT_FLOAT_EQ(Icon()->LocalPosition().y, icon.y);
    Seconds(0.7);
    EXPECT_EQ(Label()->text, "12345");
    // A lower balance is shown immediately with no count, and the background does not shrink back.
    p.Coin(3);
    EXPECT_FLOAT_EQ(Bg()->Size().x, size.x + 64);
    EXPECT_EQ(Label()->text, "3");
}

TEST_F(ShellCoinDisplay, GainCountsUpFromTheOldBalance) {
    auto& p = PlayerInfo::Instance();
    p.Coin(100);
    Seconds(0.7);
    ASSERT_EQ(Label()->text, "100");
    p.Coin(p.Coin() + 50);
    EXPECT_EQ(Label()->text, "100") << "the count-up owns the label";
    // Stops partway through the count, so the label must lie strictly between the old and the new
    // balance.
    Frames(12);
    int shown = std::stoi(Label()->text);
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 150);
    Seconds(0.6);
    EXPECT_EQ(Label()->text, "150");
}

struct GuardCase {
    ClickSoundType type;
    const char* sound;  // "" for none
};

// The parameter interface lets one test body run once for each sound type.
class ShellClickGuard : public ShellPopups, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(ShellClickGuard, PlaysItsSoundAndSwallowsTheSecondTapOfADoubleTap) {
    Node* host = ui->node().CreateChild("Guarded");
    auto* button = host->AddComponent<Button>();
    auto* guard = host->AddComponent<ClickGuard>();
    // Both settings are in place before the guard's first frame.
    guard->soundType = GetParam().type;
    guard->delayActiveTime = 0.1f;
    int clicks = 0;
    button->clicked.Subscribe([&] { ++clicks; });
    Frames(1);
    Played();
    button->SimulateClick();
    button->SimulateClick();
    EXPECT_EQ(clicks, 1);
    std::vector<std::string> expected;
    // Tests the first character: an empty string starts with the terminator, so no sound is
    // expected for it.
    if (*GetParam().sound) expected.push_back(GetParam().sound);
    // Two taps, one sound: the swallowed tap must be silent too.
    EXPECT_EQ(Played(), expected);
    // Past the 0.1 s delay, so the button answers again.
    Seconds(0.15);
    button->SimulateClick();
    EXPECT_EQ(clicks, 2);
    // Hidden before the delay ran out: it answers again once shown.
    host->SetActive(false);
    // No time passes between hiding and showing, so it is the reactivation, not the delay, that
    // lets the third click through.
    host->SetActive(true);
    button->SimulateClick();
    EXPECT_EQ(clicks, 3);
}

// Each row runs as a test of its own; SkipSaveMe shares the sound of Button.
INSTANTIATE_TEST_SUITE_P(SoundTypes, ShellClickGuard,
                         ::testing::Values(GuardCase{ClickSoundType::None, ""},
                                           GuardCase{ClickSoundType::Button, "audio/button1"},
                                           GuardCase{ClickSoundType::SkipSaveMe, "audio/button1"},
                                           GuardCase{ClickSoundType::Button2, "audio/button2"},
                                           GuardCase{ClickSoundType::Button3, "audio/button3"}));

}  // namespace
}  // namespace tf
