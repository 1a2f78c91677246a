/*
 * Plays slide on its real screen with simulated time: boards are loaded from pictures, bricks are
 * dragged or moved by keys, and the results are read from the score, the nodes, the sounds and the
 * open windows. A move starts a cycle of falling, clearing and pushing in a new row that runs over
 * many frames, so the tests let time pass before they look. A cell is 60 units wide, so a drag to
 * 360 means column 6. Topping out leads to the revive offer, and refusing that leads to the end
 * panel.
 */
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/GameState.h"
#include "engine/scene/Image.h"
#include "shell/HelpUI.h"
#include "slide/EndGamePanel.h"
#include "slide/SlideScreenTestSupport.h"

namespace tf {
namespace {

using S = UIScreens;
using Game = GamePlaySlideUI;

// Opens the screen with the tutorial already behind it; SlideFirstOpening below changes that.
class SlideScreen : public test::SlideScreenTest {};

// Row 1 fills when X drops into its gap (x1); Y, held by E over the hole in row 0, then drops into
// that hole and fills row 0 (x2).
const std::vector<std::string> kComboBoard = {
    "....Y..X..",
    "CCCEEE.DDD",
    "AAAA.BBBBB",
};
// X drops into row 0's hole and Y, freed, drops into row 1: both rows fill at once.
const std::vector<std::string> kDoubleBoard = {
    "....YY....",
    "CCCC.XDDDD",
    "AAAA.BBBBB",
};

TEST_F(SlideScreen, AClearCountsOnceAfterAMoveAndTheFallAfterItTwiceWithTheComboText) {
    auto p = Load(kComboBoard);
    // X goes from column 7 to column 6, the hole in row 1. Clearing that row takes E away too,
    // which frees Y to fall.
    Slide(View(p, 'X'), 360);
    EXPECT_EQ(Count(Played(), "audio/brick_stop"), 1);
    // The check falls between the two clears: the first has scored, while the fall of Y has not
    // yet filled row 0. Longer cycle times would need other waits here.
    Seconds(0.75);
    EXPECT_EQ(game->Score().totalScore, 100) << "x1 after the move";
    EXPECT_EQ(TextAt(S::GamePlaySlideUI, Game::kPointsTip), "100");
    EXPECT_FALSE(NodeAt(S::GamePlaySlideUI, Game::kComboTip)->ActiveSelf()) << "no combo text at x1";
    Seconds(1.5);
    EXPECT_EQ(game->Score().totalScore, 300) << "then 100 x 2";
    EXPECT_EQ(game->Score().combo, 2);
    EXPECT_EQ(TextAt(S::GamePlaySlideUI, Game::kComboTip), "Combo x2!");
    EXPECT_EQ(game->Score().clearedLine, 2);
    EXPECT_EQ(TextAt(S::GamePlaySlideUI, Game::kScoreText), "300");
    EXPECT_EQ(PlayerInfo::Instance().SlideHighScore(), 300);
    EXPECT_EQ(TextAt(S::GamePlaySlideUI, Game::kBestText), "300");
}

TEST_F(SlideScreen, TwoRowsAtOnceScore300AndPlayBothSounds) {
    auto p = Load(kDoubleBoard);
    // X moves from column 5 to column 4 and falls into row 0, and YY then lands on columns 4 and 5
    // of row 1. Both rows are full at the same check, so they count as one clear of two rows, 300
    // at x1, and not as 100 and then 200.
    Slide(View(p, 'X'), 240);
    Seconds(1);
    auto sounds = Played();
    EXPECT_EQ(game->Score().totalScore, 300);
    EXPECT_EQ(Count(sounds, "audio/clear_row"), 1);
    EXPECT_EQ(Count(sounds, "audio/combo_5_good"), 1);
    EXPECT_EQ(game->Score().clearedLine, 2);
}

// The nearest cell is the position divided by 60, with halves going up: 209 gives 3.48 and column
// 3, 210 gives 3.5 and column 4. Releases at -500 and 900 are first held to 120 and 300, so they
// end in columns 2 and 5.
TEST_F(SlideScreen, TheDragStaysInTheFreeSpanAndTheReleaseSnapsToTheNearestCell) {
    struct Case {
        float release;
        int cell;
    };
    // Width 2 at column 3 between a brick ending at column 1 and one starting at 7: x 120 .. 300.
    const Case cases[] = {{209, 3}, {210, 4}, {-500, 2}, {900, 5}, {269, 4}, {270, 5}};
    for (const Case& c : cases) {
        auto p = Load({"..........", "AA.BB..CC."});
        Brick& b = View(p, 'B');
        // The brick's left edge is at 180 and the press at 210, so it is held 30 units in. The
        // drag adds the same 30, which makes c.release the place of the left edge.
        ASSERT_TRUE(b.Press({210, 90}));
        b.DragTo({c.release + 30, 90});
        EXPECT_GE(b.DisplayedX(), 120) << c.release;
        EXPECT_LE(b.DisplayedX(), 300) << c.release;
        EXPECT_TRUE(NodeAt(S::GamePlaySlideUI, Game::kShadow)->ActiveSelf());
        EXPECT_FLOAT_EQ(NodeAt(S::GamePlaySlideUI, Game::kShadow)->anchoredPosition.x, b.DisplayedX());
        EXPECT_FLOAT_EQ(NodeAt(S::GamePlaySlideUI, Game::kShadow)->sizeDelta.x, 120);
        b.Release();
        // The new row comes later in the cycle, so right after the release the brick count is
        // still that of the picture.
        EXPECT_EQ(p.board.Bricks().size(), game->Board().Bricks().size());
        EXPECT_EQ(game->Board().Find(p.Id('B'))->x, c.cell) << "released at " << c.release;
        EXPECT_FALSE(NodeAt(S::GamePlaySlideUI, Game::kShadow)->ActiveSelf());
        EXPECT_EQ(game->CurrentInputBrick, 0);
    }
}

TEST_F(SlideScreen, ReleasingInPlaceChangesNothing) {
    auto p = Load({"..........", "AA.BB..CC."});
    // 209 rounds back to column 3, where the brick started. That is no move, so none of what
    // follows a move may happen: no stop sound, no new row, no score.
    Slide(View(p, 'B'), 209);
    EXPECT_EQ(Played(), std::vector<std::string>{"audio/blocktap"}) << "no brick_stop";
    Seconds(2);
    EXPECT_EQ(game->Board().Bricks().size(), 3u) << "no row was pushed in";
    EXPECT_EQ(game->Board().Find(p.Id('B'))->x, 3);
    EXPECT_EQ(game->Score().totalScore, 0);
    ExpectViewsMatchTheBoard();
}

TEST_F(SlideScreen, AMovePushesInARowAndOnlyOneBrickIsHeldAtATime) {
    auto p = Load({"AA.BB..CC."});
    Brick& b = View(p, 'B');
    Brick& c = View(p, 'C');
    ASSERT_TRUE(b.Press({210, 30}));
    EXPECT_FALSE(c.Press({450, 30})) << "a press during another drag is ignored";
    b.DragTo({300, 30});
    b.Release();
    Seconds(1);
    // A new row starts with a brick at column 0, so A has support below it and cannot fall back
    // after the rise.
    EXPECT_EQ(game->Board().Find(p.Id('A'))->y, 1) << "everything rose by a row";
    EXPECT_GT(game->Board().Bricks().size(), 3u);
    ExpectViewsMatchTheBoard();
}

TEST_F(SlideScreen, AtReleaseTheTargetIsClampedToTheSpanOfThatMoment) {
    auto p = Load({"BB........"});
    Brick& b = View(p, 'B');
    ASSERT_TRUE(b.Press({30, 30}));
    b.DragTo({600, 30});
    // The pointer asks for 570, but a brick of width 2 can go no further than column 8, which is
    // 480.
    EXPECT_FLOAT_EQ(b.DisplayedX(), 480);
    // While it is held, a brick lands in its row at column 6.
    game->Board().SpawnABrick(0, 6, 0);
    b.Release();
    EXPECT_EQ(game->Board().Find(p.Id('B'))->x, 4);
    EXPECT_FALSE(game->Board().Overlaps());
}

TEST_F(SlideScreen, KeysPickAMovableBrickSlideItInItsSpanAndDropIt) {
    auto p = Load({"..........", "AA.BB..CC."});
    PressKey(Key::Up);
    EXPECT_EQ(game->KeyBrick(), p.Id('A')) << "the lowest row, leftmost first";
    PressKey(Key::Up);
    EXPECT_EQ(game->KeyBrick(), p.Id('B'));
    EXPECT_TRUE(NodeAt(S::GamePlaySlideUI, Game::kShadow)->ActiveSelf());
    // B has two free cells to its right, so the last three presses must change nothing. The step
    // back to the left then gives column 4.
    for (int i = 0; i < 5; ++i) PressKey(Key::Right);
    EXPECT_FLOAT_EQ(View(p, 'B').DisplayedX(), 300) << "stops at the neighbour";
    PressKey(Key::Left);
    PressKey(Key::Enter);
    EXPECT_EQ(game->Board().Find(p.Id('B'))->x, 4);
    EXPECT_EQ(game->KeyBrick(), 0);
    EXPECT_EQ(Count(Played(), "audio/brick_stop"), 1);
    // No brick is picked after the drop, so Down starts from the far end of the order that Up runs
    // through from the front.
    PressKey(Key::Down);
    EXPECT_EQ(game->KeyBrick(), p.Id('C')) << "Down goes back round to the last";
}

class SlideFirstOpening : public test::SlideScreenTest {
  protected:
    // The value is set in the constructor because the test framework calls SetUp after
    // construction, so it is in place before the screen is opened.
    SlideFirstOpening() { guided = 0; }
};

TEST_F(SlideFirstOpening, TheTutorialBoardUntilTheFirstMoveThenTheFlagForGood) {
    // These are the 18 single cells of the tutorial board, two rows with column 5 open.
    EXPECT_EQ(game->Board().Bricks().size(), 18u);
    EXPECT_TRUE(NodeAt(S::GamePlaySlideUI, Game::kTutorial)->ActiveSelf());
    EXPECT_TRUE(NodeAt(S::GamePlaySlideUI, Game::kHand)->ActiveSelf())
        << "the hint shows at once the first time";
    Brick* b = game->BrickAt(4, 1);
    ASSERT_NE(b, nullptr);
    // The brick from column 4 of row 1 goes to column 5, falls into the hole and fills row 0, so
    // the first move already scores.
    Slide(*b, 300);
    Seconds(1);
    EXPECT_EQ(PlayerInfo::Instance().HasSlideGuid(), 1);
    EXPECT_GE(game->Score().totalScore, 100);
    EXPECT_FALSE(NodeAt(S::GamePlaySlideUI, Game::kTutorial)->ActiveSelf());
    ui->PushScreen(S::GamePlaySlideUI);
    Frames(2);
    // A drawn row has ten columns and at least one gap, so it holds nine bricks at the most and
    // cannot be mistaken for the tutorial's 18.
    EXPECT_NE(game->Board().Bricks().size(), 18u) << "the next opening deals a drawn row";
}

TEST_F(SlideScreen, TheIdleHintWigglesABrickAfterFiveSeconds) {
    auto p = Load({"AA.BB....."});
    // Restarts the idle clock, so the five seconds count from here and not from the opening of the
    // screen.
    game->UpdateInputDateTime(game->Now());
    Seconds(4.9);
    EXPECT_EQ(ctx->tweens.Count(), 0u);
    Seconds(0.2);
    Frames(2);
    // The test does not rely on which brick is picked: A rests at 0 and B at 3 x 60 = 180, and
    // either may have left its place.
    bool moved = View(p, 'A').DisplayedX() != 0 || View(p, 'B').DisplayedX() != 180;
    EXPECT_TRUE(moved) << "one of them leans towards its free side";
    EXPECT_FALSE(NodeAt(S::GamePlaySlideUI, Game::kHand)->ActiveSelf()) << "no hand after the tutorial";
    // The wiggle only shows the brick elsewhere for a while, so both must be back exactly at rest.
    Seconds(2.5);
    EXPECT_FLOAT_EQ(View(p, 'A').DisplayedX(), 0);
    EXPECT_FLOAT_EQ(View(p, 'B').DisplayedX(), 180);
}

// A column of single bricks up to row 12: the next move's new row tops the board out.
std::vector<std::string> TallBoard() {
    // The 13 lines are rows 12 down to 0, one short of the top-out. The last line is the bottom
    // row, where B has room to move without filling anything.
    std::vector<std::string> rows(13, "A.........");
    rows.back() = "A....B....";
    return rows;
}

// The total 3300 is level 3 with 300 of 2000 done, and all of that must outlive the new board. The
// price doubles from 20 to 40 for the second revive in one game, and cleared rows start again at 0
// after a revive.
TEST_F(SlideScreen, RevivesKeepLevelScoreAndProgressCost20Then40AndTheCloseShowsTheEndPanel) {
    PlayerInfo::Instance().Coin(100);
    game->AddScoreClassic(3300);
    game->Score().clearedLine = 7;
    auto p = Load(TallBoard());
    // B moves from column 5 to 6, which clears nothing. The row pushed in then lifts the column's
    // top from row 12 to row 13.
    Slide(View(p, 'B'), 360);
    Seconds(1);
    ASSERT_TRUE(IsOpen(S::ReviveSlidePopup));
    EXPECT_EQ(TextAt(S::ReviveSlidePopup, "Panel/CoinRevive/PricePill/Price"), "20");
    EXPECT_FLOAT_EQ(NodeAt(S::ReviveSlidePopup, "Panel/TimeBar/Fill")->GetComponent<Image>()->fillAmount, 1);
    Press(S::ReviveSlidePopup, "Panel/CoinRevive");
    Frames(2);
    EXPECT_FALSE(IsOpen(S::ReviveSlidePopup));
    EXPECT_EQ(Current(), S::GamePlaySlideUI);
    EXPECT_EQ(PlayerInfo::Instance().Coin(), 80);
    EXPECT_EQ(game->Score().totalScore, 3300);
    EXPECT_EQ(game->Score().currDiff, 3);
    EXPECT_EQ(game->Score().goal, 300);
    EXPECT_EQ(game->Score().levelGoal, 2000);
    EXPECT_EQ(game->Score().clearedLine, 0);
    EXPECT_EQ(TextAt(S::GamePlaySlideUI, Game::kLevelText), "3");
    EXPECT_FALSE(game->Board().ToppedOut());
    Seconds(1);
    ExpectViewsMatchTheBoard();

    // Loading a board replaces the bricks but leaves the revive count alone, so this top-out
    // belongs to the same game and costs more.
    p = Load(TallBoard());
    Slide(View(p, 'B'), 360);
    Seconds(1);
    ASSERT_TRUE(IsOpen(S::ReviveSlidePopup));
    EXPECT_EQ(TextAt(S::ReviveSlidePopup, "Panel/CoinRevive/PricePill/Price"), "40");
    Press(S::ReviveSlidePopup, "Panel/Close");
    Frames(2);
    EXPECT_FALSE(IsOpen(S::ReviveSlidePopup));
    EXPECT_TRUE(game->EndPanelShown());
    EXPECT_EQ(game->gameState, Game::GAMESTATE::ENDGAME);
    EXPECT_EQ(GameState::Get().ReviveTimes, 0) << "the game ended: the next one starts at 20";
}

TEST_F(SlideScreen, TooFewCoinsOpenTheCoinsPopupAndTheOfferStays) {
    // One coin less than the first price. The failed purchase may take no coins and must not count
    // as a revive, or the next price would go up.
    PlayerInfo::Instance().Coin(19);
    auto p = Load(TallBoard());
    Slide(View(p, 'B'), 360);
    Seconds(1);
    Press(S::ReviveSlidePopup, "Panel/CoinRevive");
    Frames(2);
    EXPECT_TRUE(IsOpen(S::CoinPopup));
    EXPECT_TRUE(IsOpen(S::ReviveSlidePopup));
    EXPECT_EQ(PlayerInfo::Instance().Coin(), 19);
    EXPECT_EQ(GameState::Get().ReviveTimes, 0);
}

TEST_F(SlideScreen, OneVideoRevivePerGameAndAFailedVideoEndsIt) {
    const char* video = "Panel/VideoRevive";
    // Each call loads a fresh tall board and tops it out, so the steps below differ only in what
    // the host offers and in what the game has already used.
    auto topOut = [this] {
        auto p = Load(TallBoard());
        Slide(View(p, 'B'), 360);
        Seconds(1);
        ASSERT_TRUE(IsOpen(S::ReviveSlidePopup));
    };
    topOut();
    EXPECT_FALSE(NodeAt(S::ReviveSlidePopup, video)->ActiveSelf()) << "no video ready";
    Press(S::ReviveSlidePopup, "Panel/Close");
    Frames(2);
    Press(S::GamePlaySlideUI, "EndGamePanel/Panel/replayBtn");
    Frames(2);

    // The host had no video during the first offer, which hid the button. From here on a hidden
    // button can only mean that the game's one video revive is used up.
    host().videoReady = true;
    game->AddScoreClassic(700);
    topOut();
    ASSERT_TRUE(NodeAt(S::ReviveSlidePopup, video)->ActiveSelf());
    Press(S::ReviveSlidePopup, video);
    EXPECT_EQ(host().Count("ShowVideoAd"), 1);
    EXPECT_TRUE(IsOpen(S::ReviveSlidePopup)) << "nothing happens before the video ends";
    // The host reports the result later than the press, and the revive waits for it. A true result
    // revives and raises VideoReviveTimes to 1; the false one further down ends the game and
    // leaves the count at 0 for the next.
    VideoEnds(true);
    Frames(2);
    EXPECT_FALSE(IsOpen(S::ReviveSlidePopup));
    EXPECT_EQ(GameState::Get().VideoReviveTimes, 1);
    EXPECT_EQ(game->Score().totalScore, 700) << "the video revive keeps the score too";

    topOut();
    EXPECT_FALSE(NodeAt(S::ReviveSlidePopup, video)->ActiveSelf()) << "one video revive per game";
    Press(S::ReviveSlidePopup, "Panel/Close");
    Frames(2);
    Press(S::GamePlaySlideUI, "EndGamePanel/Panel/replayBtn");
    Frames(2);

    topOut();
    ASSERT_TRUE(NodeAt(S::ReviveSlidePopup, video)->ActiveSelf()) << "a new game offers it again";
    Press(S::ReviveSlidePopup, video);
    // A failed video does not bring the offer back for another try; it leads to the end panel as
    // closing the offer does.
    VideoEnds(false);
    Frames(2);
    EXPECT_FALSE(IsOpen(S::ReviveSlidePopup));
    EXPECT_TRUE(game->EndPanelShown()) << "a failed video ends the game";
    EXPECT_EQ(GameState::Get().VideoReviveTimes, 0);
}

TEST_F(SlideScreen, TheTopOutIsOfferedOnce) {
    auto p = Load(TallBoard());
    Slide(View(p, 'B'), 360);
    Seconds(1);
    ASSERT_TRUE(IsOpen(S::ReviveSlidePopup));
    Press(S::ReviveSlidePopup, "Panel/Close");
    Frames(2);
    // Cycles still running under the end panel find the top again: no second offer.
    game->CheckAndClear();
    Frames(2);
    EXPECT_FALSE(IsOpen(S::ReviveSlidePopup));
}

TEST_F(SlideScreen, TheEndPanelShowsTheFiguresKeepsTheBestAndCountsThePlay) {
    PlayerInfo::Instance().SlideHighScore(250);
    std::vector<std::pair<std::string, int>> posted;
    // Stands in for the leaderboard and records each post, so the test can check both the id and
    // that the score was sent once.
    PlayerInfo::Instance().scorePoster = [&posted](const std::string& id, int score) {
        posted.push_back({id, score});
    };
    int plays = PlayerInfo::Instance().PlayTimes();
    // 1200 passes the stored best of 250 and is 200 into level 2, which gives the figures expected
    // on the panel below.
    game->AddScoreClassic(1200);
    game->Score().clearedLine = 5;
    host().interstitialReady = true;
    game->ShowEndGame(true, false);
    Frames(2);
    const S id = S::GamePlaySlideUI;
    EXPECT_TRUE(game->EndPanelShown());
    EXPECT_EQ(NodeAt(id, "EndGamePanel/Panel/status")->GetComponent<Image>()->sprite, "slide_gameover");
    EXPECT_EQ(TextAt(id, "EndGamePanel/Panel/Title"), "Game Over");
    EXPECT_EQ(TextAt(id, "EndGamePanel/Panel/infor/scoreTxt"), "1200");
    EXPECT_EQ(TextAt(id, "EndGamePanel/Panel/infor/Figures/Lines/lineTxt"), "5");
    EXPECT_EQ(TextAt(id, "EndGamePanel/Panel/infor/Figures/Level/diffText"), "2");
    EXPECT_EQ(TextAt(id, "EndGamePanel/Panel/infor/Figures/Time/timeTypeTxt"), "TIME");
    EXPECT_EQ(TextAt(id, "EndGamePanel/Panel/infor/Figures/Time/timerTxt"), "0:00");
    EXPECT_TRUE(NodeAt(id, "EndGamePanel/Panel/infor/highScoreObj")->ActiveSelf());
    EXPECT_FALSE(NodeAt(id, "EndGamePanel/Panel/infor/starObjs")->ActiveSelf());
    EXPECT_EQ(TextAt(id, "EndGamePanel/Panel/infor/highScoreObj/highScoreTxt"), "1200");
    EXPECT_EQ(PlayerInfo::Instance().SlideHighScore(), 1200);
    EXPECT_EQ(PlayerInfo::Instance().PlayTimes(), plays + 1);
    EXPECT_TRUE(NodeAt(id, "EndGamePanel/Panel/leaderboardBtn")->ActiveSelf());
    EXPECT_EQ(Count(Played(), "audio/end_game"), 1);
    // Only two frames have passed since the end, so the 0.3 s delay is still running. The 0.35 s
    // that follow carry it past.
    EXPECT_EQ(host().Count("ShowInterstitialAd"), 0);
    Seconds(0.35);
    EXPECT_EQ(host().Count("ShowInterstitialAd"), 1) << "the interstitial comes 0.3 s later";
    EXPECT_EQ(posted, (std::vector<std::pair<std::string, int>>{{"tenfold.leaderboard.slide", 1200}}));
    // Minutes are written without a leading zero and seconds with two digits: 75 is one minute and
    // 15 seconds, so "1:15".
    const std::pair<int, const char*> times[] = {{0, "0:00"}, {9, "0:09"}, {75, "1:15"}, {600, "10:00"}};
    for (auto [seconds, text] : times) EXPECT_EQ(EndGamePanel::FormatTime(seconds), text);

    Press(id, "EndGamePanel/Panel/replayBtn");
    Frames(2);
    EXPECT_FALSE(game->EndPanelShown());
    EXPECT_EQ(game->gameState, Game::GAMESTATE::PLAYING);
    EXPECT_EQ(game->Score().totalScore, 0);
    EXPECT_EQ(game->Score().currDiff, 1);
}

// Back means something else in each state: it pauses a running game, continues a paused one, turns
// down the revive offer and leaves the end panel for the mode list. It is one sequence, so every
// press starts from the window the last one left.
TEST_F(SlideScreen, TheBackKeyOnEachWindow) {
    PressBack();
    EXPECT_EQ(Current(), S::SlideHelpUI) << "the slide screen pauses";
    EXPECT_EQ(game->gameState, Game::GAMESTATE::PAUSED);
    Seconds(0.6);
    PressBack();
    EXPECT_EQ(Current(), S::GamePlaySlideUI) << "the pause continues";
    EXPECT_EQ(game->gameState, Game::GAMESTATE::PLAYING);
    EXPECT_TRUE(game->node().ActiveSelf());

    Seconds(0.6);
    auto p = Load(TallBoard());
    Slide(View(p, 'B'), 360);
    Seconds(1);
    ASSERT_EQ(Current(), S::ReviveSlidePopup);
    PressBack();
    Frames(10);
    EXPECT_EQ(Current(), S::GamePlaySlideUI);
    EXPECT_TRUE(game->EndPanelShown()) << "the offer closes into the end panel";

    Seconds(0.6);
    PressBack();
    EXPECT_EQ(Current(), S::MainScreenUI) << "the end panel goes home";
}

TEST_F(SlideScreen, PauseHomeAsksFirstAndLeavesNoSlidePopupBehind) {
    auto p = Load(kDoubleBoard);
    // Left alone, this move would score 300. The pause comes before the clear does, so the cycle
    // is still open when the player goes home.
    Slide(View(p, 'X'), 240);
    game->OnPauseClick();
    Frames(2);
    Press(S::SlideHelpUI, "Panel/Home");
    Frames(1);
    EXPECT_TRUE(NodeAt(S::SlideHelpUI, "Panel/Confirm")->ActiveSelf());
    EXPECT_EQ(Current(), S::SlideHelpUI);
    Press(S::SlideHelpUI, "Panel/Confirm/HomeNo");
    Frames(1);
    EXPECT_FALSE(NodeAt(S::SlideHelpUI, "Panel/Confirm")->ActiveSelf());
    Press(S::SlideHelpUI, "Panel/Home");
    Press(S::SlideHelpUI, "Panel/Confirm/HomeYes");
    Frames(2);
    EXPECT_EQ(Current(), S::MainScreenUI);
    EXPECT_FALSE(game->node().ActiveInHierarchy());
    // Long enough for the whole cycle to have finished. If it went on behind the main screen, the
    // score would change or a popup would open over the wrong screen.
    Seconds(5);
    EXPECT_EQ(Current(), S::MainScreenUI);
    EXPECT_FALSE(IsOpen(S::ReviveSlidePopup));
    EXPECT_EQ(game->Score().totalScore, 0) << "the clear under way stopped with the screen";
}

TEST_F(SlideScreen, PauseReplayDealsANewGameAndTheSwitchStoresTheClickMode) {
    game->AddScoreClassic(500);
    game->OnPauseClick();
    Frames(2);
    Node* sw = NodeAt(S::SlideHelpUI, "Panel/ClickMode/Switch");
    ASSERT_NE(sw, nullptr);
    auto* toggle = sw->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->IsOn()) << "one tap until the player says otherwise";
    toggle->SetIsOn(false);
    // The default of -1 shows up if nothing was written, so a missing store is told apart from a
    // stored mode.
    EXPECT_EQ(ctx->prefs().GetInt(HelpUI::kClickModeKey, -1), HelpUI::kTwoClick);
    toggle->SetIsOn(true);
    EXPECT_EQ(ctx->prefs().GetInt(HelpUI::kClickModeKey, -1), HelpUI::kOneClick) << "on: one tap pops";
    toggle->SetIsOn(false);
    Press(S::SlideHelpUI, "Panel/Replay");
    Frames(2);
    EXPECT_EQ(Current(), S::GamePlaySlideUI);
    EXPECT_EQ(game->Score().totalScore, 0);
    EXPECT_EQ(game->gameState, Game::GAMESTATE::PLAYING);
    game->OnPauseClick();
    Frames(2);
    // The pointer was taken before the replay closed the pause window, so this check relies on
    // that window keeping its nodes while closed.
    EXPECT_FALSE(toggle->IsOn()) << "the switch shows the stored mode";
}

TEST_F(SlideScreen, ARevivesDuringARunningCycleLeavesExactlyTheNewBoard) {
    auto p = Load(kDoubleBoard);
    Slide(View(p, 'X'), 240);
    Seconds(0.15);  // the cycle has the rows falling; the clear comes next
    // The revive replaces the board in the middle of a cycle, and the old cycle must stop with it.
    // Otherwise its clear would add 300 points for bricks that are gone, or its new row would lift
    // the new board a second time.
    game->ReviveSlideGame();
    Seconds(3);
    EXPECT_EQ(game->Score().totalScore, 0) << "the old board's clear never scored";
    EXPECT_FALSE(IsOpen(S::ReviveSlidePopup));
    ExpectViewsMatchTheBoard();
    EXPECT_EQ(game->Board().Bricks().front().y, 1) << "the new board's first row, risen once";
}

TEST_F(SlideScreen, AFocusLossPausesAPlayingGame) {
    // Losing focus goes the same way as the pause button: it opens the pause window and sets the
    // state.
    ctx->RaiseFocus(false);
    Frames(1);
    EXPECT_EQ(Current(), S::SlideHelpUI);
    EXPECT_EQ(game->gameState, Game::GAMESTATE::PAUSED);
}

// The first key only makes the focus ring visible, on the first button, and later keys move it.
// Each window has its own starting choice: Continue in the pause, Stay in the confirmation, the
// coin revive in the offer and replay on the end panel.
TEST_F(SlideScreen, EveryWindowAnswersTheKeys) {
    game->OnPauseClick();
    Frames(2);
    // The ring's node may not exist before the first key, so the pointer is tested before it is
    // used.
    EXPECT_FALSE(NodeAt(S::SlideHelpUI, "Panel/KeyFocus") &&
                 NodeAt(S::SlideHelpUI, "Panel/KeyFocus")->ActiveSelf())
        << "no ring before a key";
    PressKey(Key::Down);
    EXPECT_TRUE(NodeAt(S::SlideHelpUI, "Panel/KeyFocus")->ActiveSelf())
        << "the first key shows it on Continue";
    PressKey(Key::Down);
    PressKey(Key::Down);
    PressKey(Key::Enter);
    EXPECT_TRUE(NodeAt(S::SlideHelpUI, "Panel/Confirm")->ActiveSelf()) << "two more reach Home";
    PressKey(Key::Enter);
    EXPECT_FALSE(NodeAt(S::SlideHelpUI, "Panel/Confirm")->ActiveSelf()) << "the confirmation starts on Stay";
    // The ring is back on Home once the confirmation has closed, so it takes two steps up to reach
    // Continue.
    PressKey(Key::Up);
    PressKey(Key::Up);
    PressKey(Key::Enter);
    EXPECT_EQ(Current(), S::GamePlaySlideUI) << "back up to Continue";
    EXPECT_EQ(game->gameState, GamePlaySlideUI::GAMESTATE::PLAYING);

    PlayerInfo::Instance().Coin(50);
    auto p = Load(TallBoard());
    Slide(View(p, 'B'), 360);
    Seconds(1);
    ASSERT_EQ(Current(), S::ReviveSlidePopup);
    PressKey(Key::Enter);
    // The first revive of a game costs 20, so 50 coins become 30.
    EXPECT_EQ(PlayerInfo::Instance().Coin(), 30) << "Enter takes the coin revive";
    EXPECT_EQ(Current(), S::GamePlaySlideUI);

    game->ShowEndGame(true, false);
    Frames(1);
    PressKey(Key::Enter);
    EXPECT_FALSE(game->EndPanelShown()) << "Enter replays";
}

}  // namespace
}  // namespace tf
