/*
 * Tests the results screen that follows a lost game: scores, coin reward, adverts, record tip,
 * stored data and the ways out. Fake game modules stand in for the boards and record restarts and
 * returns home, and a fake host supplies video and advert readiness. EndGame takes the real route,
 * from the revive offer through its refusal to the results. Readiness, best scores and the record
 * flag are set before it, because the screen uses them as it opens. Tests that play a second round
 * push the game screen again, since closing the results goes home.
 */
#include <pugixml.hpp>

#include "core/GameState.h"
#include "grid/GameOver.h"
#include "grid/GridTestSupport.h"
#include "progress/ProgressTestSupport.h"

namespace tf {
namespace {

using S = UIScreens;

// A square-grid game that has just been lost, its results one decline away.
class GridResults : public test::ProgressTest {
  protected:
    // The results open on top of a game screen, so one has to be there before EndGame runs.
    void SetUp() override {
        ProgressTest::SetUp();
        ui->PushScreen(S::GamePlayUI);
    }
    // Both modules receive the score, so the results show the right number whichever module owns
    // the mode. The second is null unless a test installs it. Closing the revive popup declines
    // the offer, and that is what opens the results.
    void EndGame(GameMode mode, int score, int pickedUp = 0) {
        GameController::GamePlayMode(mode);
        for (auto* g : {game, other})
            if (g) g->score = score;
        PlayerInfo::Instance().PickupCoin(pickedUp);
        GameController::Revive(score, score, OverReasonType::NoPlace);
        Press(S::ReviveNewPopup, "Panel/Close");
        ASSERT_EQ(Current(), S::GameOverNewUI);
    }
    GameOver* Results() { return Screen<GameOver>(S::GameOverNewUI); }
    // A second game (the hex one) sharing these results.
    test::FakeGameModule* other = nullptr;
    void CloseResults() { Press(S::GameOverNewUI, "TopBar/Close"); }
};

// The reward is paid only through the double-coins video: without one ready the panel is greyed,
// with one it is shown in full as what the video adds.
TEST_F(GridResults, TheRewardPanelIsGreyedWhenNoVideoCanPayIt) {
    host().videoReady = false;
    EndGame(GameMode::classic, 100, 37);
    Frames(1);
    EXPECT_LT(NodeAt(S::GameOverNewUI, "Content/Coins/Reward")->groupAlpha, 1.0f);
    EXPECT_EQ(TextAt(S::GameOverNewUI, "Content/Coins/Reward/Label"), "With a video");
    CloseResults();
    Seconds(0.6);
    ui->PushScreen(S::GamePlayUI);
    // Set before the second game ends, so that the new results screen opens with a video
    // available.
    host().videoReady = true;
    EndGame(GameMode::classic, 100, 37);
    EXPECT_FLOAT_EQ(NodeAt(S::GameOverNewUI, "Content/Coins/Reward")->groupAlpha, 1.0f);
    EXPECT_EQ(TextAt(S::GameOverNewUI, "Content/Coins/Reward/Value"), "+37");
}

TEST_F(GridResults, TheRewardIsThePickedUpCoinsBetween20And500) {
    // The values lie on and around both limits: 3 and 19 are raised to 20, 137 is kept, and 612 is
    // cut to 500.
    const std::pair<int, int> cases[] = {{0, 20},    {3, 20},    {19, 20},  {20, 20},
                                         {137, 137}, {500, 500}, {612, 500}};
    for (auto [picked, reward] : cases) {
        SCOPED_TRACE(picked);
        EndGame(GameMode::classic, 100, picked);
        // The collected amount is shown unlimited, so 612 reads "612" here while the reward beside
        // it reads "+500".
        EXPECT_EQ(TextAt(S::GameOverNewUI, "Content/Coins/Collected/Value"), std::to_string(picked));
        EXPECT_EQ(TextAt(S::GameOverNewUI, "Content/Coins/Reward/Value"), "+" + std::to_string(reward));
        EXPECT_EQ(GameOver::CoinReward(picked), reward);
        CloseResults();
        Seconds(0.6);
        ui->PushScreen(S::GamePlayUI);
    }
}

TEST_F(GridResults, ShowsTheGameAndClosingClearsThePickedUpCoinsAndTheRecordFlag) {
    ctx->prefs().SetInt("bestscore_bomb", 2400);
    // The flag is set by hand, although 1250 is below the best of 2400, so that leaving the screen
    // has a flag to clear.
    GameController::IsHighScore(1);
    EndGame(GameMode::bomb, 1250, 7);
    EXPECT_EQ(TextAt(S::GameOverNewUI, "Content/Card/Score"), "1250");
    EXPECT_EQ(TextAt(S::GameOverNewUI, "Content/Card/Best/Value"), "2400");
    EXPECT_EQ(TextAt(S::GameOverNewUI, "Content/Reason"), "No room for these blocks!");
    EXPECT_EQ(TextAt(S::GameOverNewUI, "Content/Coins/Collected/Value"), "7");
    Press(S::GameOverNewUI, "Content/Home");
    EXPECT_EQ(PlayerInfo::Instance().PickupCoin(), 0);
    EXPECT_EQ(GameController::IsHighScore(), 0);
    EXPECT_EQ(Current(), S::MainScreenUI);
}

TEST_F(GridResults, BooksTheFinishedGameOnce) {
    std::vector<std::pair<std::string, int>> posted;
    // Captures what would be sent to the leaderboard. It is installed before the game ends because
    // the score is posted during EndGame.
    PlayerInfo::Instance().scorePoster = [&](const std::string& id, int score) {
        posted.push_back({id, score});
    };
    const int exp = PlayerInfo::Instance().UserExp();
    EndGame(GameMode::timer, 500);
    // 500 points give 1000 experience. The old value is read first, so only the gain is checked.
    EXPECT_EQ(PlayerInfo::Instance().UserExp(), exp + 1000) << "a timer game earns twice its score";
    EXPECT_EQ(PlayerInfo::Instance().PlayTimes(), 1);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, PlayerInfo::Instance().Leaderboards().IdOf(GameMode::timer));
    EXPECT_EQ(posted[0].second, 500);
}

TEST_F(GridResults, ANewRecordShowsTheTipAndItsSoundAndNoAdvert) {
    GameController::IsHighScore(1);
    EndGame(GameMode::classic, 3000);
    EXPECT_TRUE(Shown(S::GameOverNewUI, "Content/Card/NewRecord"));
    Played();
    // The record sound is delayed: nothing has played after 0.5 seconds, and it has played once by
    // 0.7.
    Seconds(0.5);
    EXPECT_EQ(CountPlayed("audio/newrecord"), 0);
    Seconds(0.2);
    EXPECT_EQ(CountPlayed("audio/newrecord"), 1);
    Seconds(1);
    // By now 1.7 seconds have passed, well beyond the point where a game without a record starts
    // asking for adverts, so a count of zero means that none was tried.
    EXPECT_EQ(host().Count("IsInterstitialAdReady") + host().Count("IsRewardInterstitialAdReady"), 0);
}

TEST_F(GridResults, WithoutARecordAnAdvertFollows) {
    EndGame(GameMode::classic, 300);
    EXPECT_FALSE(Shown(S::GameOverNewUI, "Content/Card/NewRecord"));
    // The advert is not asked for at once: there is no request after 0.2 seconds and at least one
    // by 0.4.
    Seconds(0.2);
    EXPECT_EQ(host().Count("IsRewardInterstitialAdReady"), 0);
    Seconds(0.2);
    EXPECT_GE(host().Count("IsRewardInterstitialAdReady"), 1);
    EXPECT_EQ(host().Count("LoadInterstitialAd"), 1) << "no advert ready: the plain one is asked to load";
    EXPECT_EQ(CountPlayed("audio/newrecord"), 0);
}

TEST_F(GridResults, AWatchedRewardedAdvertPaysTwenty) {
    host().rewardInterstitialReady = true;
    EndGame(GameMode::classic, 300);
    Seconds(0.4);
    EXPECT_EQ(host().Count("ShowRewardInterstitialAd"), 1);
    // Plays the part of the platform reporting the end of the advert. The "1" marks it as watched,
    // and the reward dialog follows.
    OrvaneSdkController::Receive("OnRewardInterstitialADCallBack", "1");
    ASSERT_TRUE(IsOpen(S::DialogPopup2));
    EXPECT_EQ(TextAt(S::DialogPopup2, "Panel/Amount"), "+20");
}

TEST_F(GridResults, TheEndedGameIsStoredEmptyWithItsScores) {
    // This best score must come back as totalScore in the stored document, which shows that the
    // record survives while the running score of 450 returns to 0.
    game->StoresDocument().best = 900;
    auto& doc = GameDataManager::Instance();
    doc.createBlockElement(3, 4, "RED");
    doc.SetHeader("currentScore", "score", "450");
    // Serialized after the block and the score are in place, so the last-move data holds a real
    // game that has to be wiped.
    doc.lastMoveData = doc.SerializeDocument();
    doc.SethasblockBrixelClassicData("classic");
    EndGame(GameMode::classic, 450);

    EXPECT_EQ(doc.hasblockBrixelClassicData(), "");
    std::string stored = ctx->prefs().GetString(GameDataManager::GameDataKey(GameMode::classic), "");
    pugi::xml_document saved;
    ASSERT_TRUE(GameDataManager::ParseDocument(stored, saved, "test"));
    EXPECT_TRUE(saved.select_nodes("//block").empty()) << "no cell of the ended game is kept";
    EXPECT_STREQ(saved.document_element().child("totalScore").attribute("score").value(), "900");
    EXPECT_STREQ(saved.document_element().child("currentScore").attribute("score").value(), "0");
    // The fallback "x" separates the two cases: an absent key would return "x", so "" means that
    // the key was stored empty.
    EXPECT_EQ(ctx->prefs().GetString(GameDataManager::LastMoveDataKey(GameMode::classic), "x"), "");
}

TEST_F(GridResults, CloseGoesHomeAsTheBackKeyDoes) {
    EndGame(GameMode::classic, 100);
    Seconds(0.6);
    Played();
    CloseResults();
    EXPECT_EQ(Current(), S::MainScreenUI);
    EXPECT_FALSE(IsOpen(S::GameOverNewUI));
    EXPECT_FALSE(IsOpen(S::GamePlayUI));
    // The main screen alone remains. Neither the results nor the game screen may stay open beneath
    // it.
    ASSERT_EQ(ui->OpenedUIs().size(), 1u);
    EXPECT_EQ(game->homes, std::vector<GameMode>{GameMode::classic}) << "the game was reset for home";
    EXPECT_EQ(CountPlayed("audio/button3"), 1);
}

TEST_F(GridResults, CloseWaitsForTheInputGate) {
    EndGame(GameMode::classic, 100);
    // Input is blocked for one second, so the first press is ignored. After 1.1 seconds the same
    // press works.
    ctx->input.BlockTouch(1);
    CloseResults();
    EXPECT_EQ(Current(), S::GameOverNewUI);
    Seconds(1.1);
    CloseResults();
    EXPECT_EQ(Current(), S::MainScreenUI);
}

TEST_F(GridResults, RetryRestartsTheGameOfTheSameMode) {
    EndGame(GameMode::timer, 100);
    Played();
    Press(S::GameOverNewUI, "Content/Retry");
    EXPECT_EQ(game->restarts, std::vector<GameMode>{GameMode::timer});
    // Retry sets the saved mode again, after the end of the game had cleared it.
    EXPECT_EQ(GameDataManager::Instance().hasblockBrixelClassicData(), "timer");
    EXPECT_EQ(CountPlayed("audio/button3"), 0) << "retry plays no sound";
}

TEST_F(GridResults, TheHexGameAnswersForItsOwnResults) {
    // With a second module present, the mode decides which one restarts. Both were given the score
    // 80, so the restart lists are what tell them apart.
    other = &test::FakeGameModule::Install(*ctx, {GameMode::hexa});
    ui->PushScreen(S::GamePlayHexUI);
    EndGame(GameMode::hexa, 80);
    EXPECT_EQ(TextAt(S::GameOverNewUI, "Content/Card/Score"), "80");
    Press(S::GameOverNewUI, "Content/Retry");
    EXPECT_EQ(other->restarts, std::vector<GameMode>{GameMode::hexa});
    EXPECT_TRUE(game->restarts.empty()) << "the square game is left alone";
    EXPECT_EQ(GameDataManager::Instance().hasblockBrixelClassicData(), "") << "only the grid modes set it";
}

TEST_F(GridResults, DoubleCoinsIsOfferedWithAVideoAndPaysTheReward) {
    EndGame(GameMode::classic, 100, 42);
    EXPECT_FALSE(Shown(S::GameOverNewUI, "Content/DoubleCoins"));
    CloseResults();
    Seconds(0.6);
    ui->PushScreen(S::GamePlayUI);

    // The first round has no video and no button. This one has both, and the 42 coins lie between
    // the limits of 20 and 500, so they are paid unchanged.
    host().videoReady = true;
    EndGame(GameMode::classic, 100, 42);
    ASSERT_TRUE(Shown(S::GameOverNewUI, "Content/DoubleCoins"));
    Press(S::GameOverNewUI, "Content/DoubleCoins");
    // The button disappears as soon as it is pressed, before the video ends, so the reward cannot
    // be requested twice.
    EXPECT_FALSE(Shown(S::GameOverNewUI, "Content/DoubleCoins"));
    VideoEnds(true);
    ASSERT_TRUE(IsOpen(S::DialogPopup2));
    EXPECT_EQ(TextAt(S::DialogPopup2, "Panel/Amount"), "+42");
}

class GridResultsConfig : public GridResults {
  protected:
    void SetUp() override {
        // Assigned before the base SetUp runs, because the configuration has to be in place when
        // the game is set up.
        config = R"({ "leadboard":false,"rate":true,"share":false,"moregames":true,"channel":"GOOGLE"})";
        GridResults::SetUp();
    }
};

TEST_F(GridResultsConfig, ShareAndLeaderboardFollowTheConfiguration) {
    EndGame(GameMode::classic, 100);
    EXPECT_FALSE(Shown(S::GameOverNewUI, "Content/Extras/Share"));
    EXPECT_FALSE(Shown(S::GameOverNewUI, "Content/Extras/Leaderboard"));
}

// The counterpart of the test above: with the fixture's usual configuration both buttons are
// present, so their absence there comes from the two false settings.
TEST_F(GridResults, ShareAndLeaderboardAreShownWhenAllowed) {
    EndGame(GameMode::classic, 100);
    EXPECT_TRUE(Shown(S::GameOverNewUI, "Content/Extras/Share"));
    EXPECT_TRUE(Shown(S::GameOverNewUI, "Content/Extras/Leaderboard"));
}

}  // namespace
}  // namespace tf
