/*
 * Follows the way from the mode list through the introduction popups into a game, and back out
 * again. The tests press real buttons by node path, then read the current screen, the game mode,
 * the tutorial flag isHelpRunning and the board. StoreGame plants a marker block at (3, 4), which
 * tells a resumed game from a fresh one: filled means the stored game was loaded. A last test
 * watches the animated picture on its own, with the game clock stopped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "core/GameState.h"
#include "engine/input/Keys.h"
#include "engine/scene/Widgets.h"
#include "grid/GamePlay.h"
#include "grid/GridSetup.h"
#include "grid/IntroDemo.h"
#include "grid/IntroSetup.h"
#include "grid/MainSceneTestSupport.h"
#include "present/AudioManager.h"
#include "profile/PlayerInfo.h"
#include "shell/ShellSetup.h"
#include "support/TestContext.h"
#include "ui/UIManager.h"

namespace tf {
namespace {

using S = UIScreens;

class Intro : public test::MainSceneTest {
  protected:
    // Press and release are handled in separate frames, with one more frame after the release
    // before the test looks at the screen.
    void PressBack() {
        ctx->input.QueueKey(Key::Back, true);
        Frames(1);
        ctx->input.QueueKey(Key::Back, false);
        Frames(2);
    }
    GameDataManager& Saved() { return GameDataManager::Instance(); }
    PlayerInfo& Profile() { return PlayerInfo::Instance(); }
    GamePlay* Game() { return ui->Get<GamePlay>(S::GamePlayUI); }
    // A position with no cell reads as not filled, so a false result alone does not prove that the
    // cell exists.
    bool Filled(int row, int column) {
        const BlockData* cell = Game()->Board().GetBlockData(row, column);
        return cell && cell->isFilled;
    }
    // A stored game of `mode` whose board has one red block at (3, 4); memory holds a fresh game.
    void StoreGame(GameMode mode) {
        // The save calls take no mode, so the global mode is switched while they run and put back
        // at the end.
        GameMode was = GameState::Get().gamePlayMode;
        GameState::Get().gamePlayMode = mode;
        Saved().ResetGameData();
        Saved().createBlockElement(3, 4, "RED");
        Saved().SetGameData(Saved().SerializeDocument());
        // Without this second reset the block would still be in memory, and a test could not tell
        // whether it came from the store.
        Saved().ResetGameData();
        GameState::Get().gamePlayMode = was;
    }
    // Taking the plays also uses them up, so each call counts the clicks since the last one. Tests
    // call it once and drop the result to start from zero.
    int Clicks() {
        const std::string click = AudioManager::Instance().GetAudioClip(AudioType::ButtonClick3);
        auto plays = ctx->audio().TakePlays();
        return static_cast<int>(
            std::count_if(plays.begin(), plays.end(), [&](const auto& p) { return p.path == click; }));
    }
};

// `card` is both the node name under "Modes/" and the suffix of the test's name, so it must be
// made of characters that GoogleTest accepts there.
struct StoredModeCase {
    const char* card;
    S intro;
    GameMode mode;
};

class IntroStoredModes : public Intro, public ::testing::WithParamInterface<StoredModeCase> {};

TEST_P(IntroStoredModes, ConfirmClearsTheTutorialFlagAndResumesTheStoredGame) {
    const StoredModeCase& c = GetParam();
    StoreGame(c.mode);
    // Raised by hand, so that the 0 expected below can only come from the confirm button.
    Saved().isHelpRunning = 1;
    Press(S::MainScreenUI, std::string("Modes/") + c.card);
    ASSERT_EQ(Current(), c.intro);
    Clicks();
    Press(c.intro, "Panel/Play");
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Current(), S::GamePlayUI);
    EXPECT_EQ(GameState::Get().gamePlayMode, c.mode);
    EXPECT_EQ(Saved().isHelpRunning, 0);
    EXPECT_EQ(Game()->Board().TotalRows, 10);
    EXPECT_TRUE(Filled(3, 4));
    // The popup may take a moment to hide: the current screen is checked at once, its node only
    // after 0.3 s.
    Seconds(0.3);
    EXPECT_FALSE(ui->Get(c.intro)->node().ActiveInHierarchy());
}

// Bomb and classic are not in this list because they do not resume: bomb starts afresh, and
// classic leads through two popups. They have their own tests below.
INSTANTIATE_TEST_SUITE_P(Modes, IntroStoredModes,
                         ::testing::Values(StoredModeCase{"plus", S::PlusModeIntroScreen, GameMode::plus},
                                           StoredModeCase{"timer", S::timerModeIntroPopup, GameMode::timer},
                                           StoredModeCase{"color", S::ColorModeIntroPopup, GameMode::color}),
                         [](const auto& info) { return std::string(info.param.card); });

TEST_F(Intro, BombConfirmStartsAFreshBombGameEvenOverAStoredOne) {
    StoreGame(GameMode::bomb);
    Press(S::MainScreenUI, "Modes/bomb");
    ASSERT_EQ(Current(), S::BombModeIntroPopup);
    Saved().CheckForLastStatus();
    Press(S::BombModeIntroPopup, "Panel/Play");
    EXPECT_EQ(Current(), S::GamePlayUI);
    EXPECT_EQ(GameState::Get().gamePlayMode, GameMode::bomb);
    EXPECT_EQ(Saved().isHelpRunning, 0);
    // This cell is filled in the stored game, so finding it empty shows that the store was not
    // loaded.
    EXPECT_FALSE(Filled(3, 4));
    Seconds(0.6);
    EXPECT_EQ(Game()->Tray().FilledSlotCount(), 3);
}

TEST_F(Intro, OkSetsTheTutorialFlagAndLeadsToTheSecondIntroduction) {
    Press(S::MainScreenUI, "Modes/classic");
    ASSERT_EQ(Current(), S::ClassicHelpIntroPopup);
    Press(S::ClassicHelpIntroPopup, "Panel/Play");
    EXPECT_EQ(Saved().isHelpRunning, 1);
    EXPECT_EQ(Current(), S::ClassicHelpIntro2Popup);
    Seconds(0.3);
    // Asked again after the wait, so that the first popup's closing cannot quietly change which
    // screen is current.
    EXPECT_EQ(Current(), S::ClassicHelpIntro2Popup);
    EXPECT_FALSE(ui->Get(S::ClassicHelpIntroPopup)->node().ActiveInHierarchy());
}

TEST_F(Intro, SkipOpensADrawnTenByTenClassicGameWhateverModeCameBefore) {
    StoreGame(GameMode::classic);
    // Two leftovers stand in the way, a stored classic game and another mode in memory; Skip has
    // to override both.
    GameState::Get().gamePlayMode = GameMode::timer;
    Press(S::MainScreenUI, "Modes/classic");
    Press(S::ClassicHelpIntroPopup, "Panel/Play");
    Clicks();
    Press(S::ClassicHelpIntro2Popup, "Panel/Skip");
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Current(), S::GamePlayUI);
    EXPECT_EQ(GameState::Get().gamePlayMode, GameMode::classic);
    EXPECT_EQ(Saved().isHelpRunning, 0);
    EXPECT_EQ(Profile().ClassicPlayedBefore(), 1);
    EXPECT_EQ(Game()->Board().BlockList.size(), 100u);
    EXPECT_FALSE(Filled(3, 4));
    EXPECT_TRUE(Saved().lastMoveData.empty());
    Seconds(0.6);
    EXPECT_EQ(Game()->Tray().FilledSlotCount(), 3);
}

TEST_F(Intro, TutorialStartsOnAFreshFiveByFiveBoardEvenOverAStoredClassicGame) {
    StoreGame(GameMode::classic);
    Press(S::MainScreenUI, "Modes/classic");
    Press(S::ClassicHelpIntroPopup, "Panel/Play");
    // The first popup has just set this to 1. Clearing it makes the later check prove that the
    // Tutorial button sets it itself.
    Saved().isHelpRunning = 0;
    Press(S::ClassicHelpIntro2Popup, "Panel/Tutorial");
    EXPECT_EQ(Current(), S::GamePlayHelpUI);
    EXPECT_EQ(Saved().isHelpRunning, 1);
    // The tutorial is a GamePlay too, but under its own screen id, so the Game() helper would
    // return a different one.
    auto* tutorial = ui->Get<GamePlay>(S::GamePlayHelpUI);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->Board().BlockList.size(), 25u);
    // Column 4 is the last one on a board of five, so the marker's cell exists here and the lookup
    // does not give null.
    EXPECT_FALSE(tutorial->Board().GetBlockData(3, 4)->isFilled);
    EXPECT_TRUE(Saved().lastMoveData.empty());
    EXPECT_TRUE(Saved().currentMoveData.empty());
}

// The help's Play reloads the stored game, which is the running one stored just before: progress
// since the last save point (a color placement is none of its own) stays on the board.
TEST_F(Intro, ColorHelpInAGameReturnsToTheBoardAsItWas) {
    StoreGame(GameMode::color);
    // With this set, the color card opens the game directly instead of its introduction.
    Profile().ColorPlayedBefore(1);
    Press(S::MainScreenUI, "Modes/color");
    ASSERT_EQ(Current(), S::GamePlayUI);
    ASSERT_TRUE(Filled(3, 4));
    // Progress since the last store lived only in memory.
    Game()->Board().FillCell(*Game()->Board().GetBlockData(6, 6), BlockColorName::BLUE);
    Press(S::GamePlayUI, "GamePlay-Content/TopBar/Help");
    ASSERT_EQ(Current(), S::ColorModeIntroPopup);
    Press(S::ColorModeIntroPopup, "Panel/Play");
    EXPECT_EQ(Current(), S::GamePlayUI);
    EXPECT_TRUE(Game()->node().ActiveInHierarchy());
    EXPECT_TRUE(Filled(3, 4));
    // The first store held only (3, 4). This block was added in memory, so it survives the reload
    // only if the running game was stored before it.
    EXPECT_TRUE(Filled(6, 6));
}

TEST_F(Intro, BackOutOfAnIntroductionOverNothingReopensTheModeList) {
    Press(S::MainScreenUI, "Modes/timer");
    ASSERT_EQ(Current(), S::timerModeIntroPopup);
    PressBack();
    EXPECT_EQ(Current(), S::MainScreenUI);
    EXPECT_TRUE(ui->Get(S::MainScreenUI)->node().ActiveInHierarchy());

    Press(S::MainScreenUI, "Modes/classic");
    // This raises isHelpRunning to 1, so the final check shows that going back clears it again.
    Press(S::ClassicHelpIntroPopup, "Panel/Play");
    PressBack();
    EXPECT_EQ(Current(), S::MainScreenUI);
    EXPECT_TRUE(ui->Get(S::MainScreenUI)->node().ActiveInHierarchy());
    EXPECT_EQ(Saved().isHelpRunning, 0);
}

TEST_F(Intro, BackOutOfTheColorHelpReturnsToTheRunningGame) {
    Profile().ColorPlayedBefore(1);
    Press(S::MainScreenUI, "Modes/color");
    Press(S::GamePlayUI, "GamePlay-Content/TopBar/Help");
    ASSERT_EQ(Current(), S::ColorModeIntroPopup);
    PressBack();
    EXPECT_EQ(Current(), S::GamePlayUI);
    EXPECT_TRUE(Game()->node().ActiveInHierarchy());
    // The help was opened over a game, so Back must uncover that game and not the mode list,
    // unlike the test above.
    EXPECT_FALSE(ui->Get(S::MainScreenUI)->node().ActiveInHierarchy());
}

TEST_F(Intro, PictureLoopsOnRealTimeWhileShownAndStartsCleanWhenShownAgain) {
    Press(S::MainScreenUI, "Modes/classic");
    Node* demoNode = ui->Get(S::ClassicHelpIntroPopup)->node().Find("Panel/Demo");
    ASSERT_NE(demoNode, nullptr);
    auto* demo = demoNode->GetComponent<IntroDemo>();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->kind, IntroDemo::Kind::Classic);
    // Row 2 waits for a domino in its last two cells; the game's clock stands still meanwhile.
    EXPECT_TRUE(demo->IsFilled(2, 0));
    EXPECT_FALSE(demo->IsFilled(2, 5));
    // Stops scaled time. The picture has to advance through the waits below all the same.
    ctx->clock.timeScale = 0;
    // Measured from here, the domino is in place at 1.6 s, the row is cleared at 2.2 s, and at
    // least one round is over by 5.2 s.
    Seconds(1.6);
    EXPECT_TRUE(demo->IsFilled(2, 5));
    Seconds(0.6);
    EXPECT_FALSE(demo->IsFilled(2, 0));
    Seconds(3);
    EXPECT_GE(demo->Rounds(), 1);
    ctx->clock.timeScale = 1;

    ui->Get(S::ClassicHelpIntroPopup)->CloseAndNoOpenPreWind(true);
    Seconds(0.5);
    // Sampled half a second after closing; from then on a hidden picture must not count further
    // rounds.
    const int rounds = demo->Rounds();
    Seconds(4);
    EXPECT_EQ(demo->Rounds(), rounds);
    ui->PushScreen(S::MainScreenUI);
    Press(S::MainScreenUI, "Modes/classic");
    // `demo` is still the pointer taken before closing, so the popup's nodes must outlive it, and
    // the 0 comes from a reset on showing, not from a new component.
    EXPECT_EQ(demo->Rounds(), 0);
    EXPECT_TRUE(demo->IsFilled(2, 0));
    EXPECT_FALSE(demo->IsFilled(2, 5));
}

}  // namespace
}  // namespace tf
