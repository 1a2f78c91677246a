/*
 * Runs the shared results screen against a fake game whose score, best and level are set by hand.
 * EndGame loads those values, ends the game through GameController and waits for the screen, after
 * which the tests press its buttons and check the coins, adverts and bookings that follow. The
 * record flag and the picked-up coins live outside the screen and are cleared when it closes, so a
 * test with several rounds has to set them again each time.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameModule.h"
#include "progress/GameOverUI.h"
#include "progress/NativeShareScript.h"
#include "progress/ProgressTestSupport.h"

namespace tf {
namespace {

using S = UIScreens;

// A game as the results screen sees it: fixed values, and a record of what it was asked to do.
struct FakeGame : GameModule {
    GameMode mode = GameMode::tetris;
    int score = 0, best = 0, level = 1;
    std::vector<std::string> calls;

    const char* Name() const override { return "fake"; }
    // The fake answers for one mode at a time. A test that switches modes has to change this field
    // together with GameController's mode, or no game would serve the new one.
    bool Serves(GameMode m) const override { return m == mode; }
    void Register(Context&) override {}
    void Open(GameMode) override { calls.push_back("open"); }
    UIScreens GameScreen(GameMode) const override { return S::InGameUI; }
    UIScreens ResultsScreen(GameMode) const override { return S::GameOverUI; }
    bool Revive(GameMode, OverReasonType) override { return true; }
    void Restart(GameMode) override { calls.push_back("restart"); }
    void ResetForHome(GameMode) override { calls.push_back("home"); }
    int Score(GameMode) const override { return score; }
    int BestScore(GameMode) const override { return best; }
    int Level(GameMode) const override { return level; }
};

class SharedResults : public test::ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        auto fake = std::make_unique<FakeGame>();
        // The pointer is taken before the move, because the unique_ptr is empty afterwards. The
        // module list then owns the fake, and this pointer only refers to it.
        game = fake.get();
        Modules().Add(std::move(fake));
        GameController::GamePlayMode(GameMode::tetris);
        ui->PushScreen(S::InGameUI);
    }
    // The values have to be in place before GameOver, since the results screen reads them from the
    // game. ASSERT_TRUE needs a function returning void, and when it fails it leaves this helper,
    // not the test that called it.
    void EndGame(int score, int best, int level) {
        game->score = score;
        game->best = best;
        game->level = level;
        GameController::GameOver();
        Frames(1);
        ASSERT_TRUE(IsOpen(S::GameOverUI));
    }
    GameOverUI* Results() { return Screen<GameOverUI>(S::GameOverUI); }
    // Hides the base fixture's member of the same name, so the tests here reach the fake and not
    // the base's game.
    FakeGame* game = nullptr;
};

TEST_F(SharedResults, ShowsTheGamesScoreBestAndLevelAndTheCoinOffer) {
    struct Case {
        GameMode mode;
        int picked, reward;
    };
    // A fresh falling-block game picks up nothing and is offered 20; pop runs keep theirs, 20 to 500.
    for (Case c : {Case{GameMode::tetris, 0, 20}, Case{GameMode::pop, 730, 500}, Case{GameMode::pop, 12, 20},
                   Case{GameMode::pop, 64, 64}}) {
        game->mode = c.mode;
        GameController::GamePlayMode(c.mode);
        PlayerInfo::Instance().PickupCoin(c.picked);
        EndGame(3200, 5100, 3);
        EXPECT_EQ(TextAt(S::GameOverUI, "Panel/Score"), "3200");
        EXPECT_EQ(TextAt(S::GameOverUI, "Panel/Stats/Best/Value"), "5100");
        EXPECT_EQ(TextAt(S::GameOverUI, "Panel/Stats/Level/Value"), "3");
        // The collected coins are shown as they are, while the reward is held between 20 and 500:
        // 730 picked up shows 730 but offers 500, 12 offers 20, and 64 lies within the range and
        // stays.
        EXPECT_EQ(TextAt(S::GameOverUI, "Panel/Coins/Collected/Value"), std::to_string(c.picked));
        EXPECT_EQ(TextAt(S::GameOverUI, "Panel/Coins/Reward/Value"), std::to_string(c.reward));
        EXPECT_EQ(GameOverUI::GetCoin(), c.reward);
        Press(S::GameOverUI, "Panel/Home");
        EXPECT_EQ(Current(), S::MainScreenUI);
        EXPECT_EQ(PlayerInfo::Instance().PickupCoin(), 0) << "closing resets the picked-up coins";
    }
}

TEST_F(SharedResults, ARecordShowsTheMarkAndPlaysItsSoundWithoutAdvert) {
    // Set before the game ends, because the screen decides between the record mark and an advert
    // when it opens.
    GameController::IsHighScore(1);
    EndGame(9000, 9000, 5);
    EXPECT_TRUE(Shown(S::GameOverUI, "Panel/NewRecord"));
    // Empties the sound log. The record sound is delayed: still silent after 0.5 s, played by 0.7
    // s.
    Played();
    Seconds(0.5);
    EXPECT_EQ(CountPlayed("audio/newrecord"), 0);
    Seconds(0.2);
    EXPECT_EQ(CountPlayed("audio/newrecord"), 1);
    // Counts cannot be negative, so a sum of 0 proves that neither call was made.
    EXPECT_EQ(host().Count("IsRewardInterstitialAdReady") + host().Count("ShowInterstitialAd"), 0);
    Press(S::GameOverUI, "Panel/Home");
    EXPECT_EQ(GameController::IsHighScore(), 0) << "closing clears the record flag";
}

TEST_F(SharedResults, WithoutARecordAWatchedAdvertPaysTwentyElseAPlainOneIsAsked) {
    EndGame(300, 900, 1);
    EXPECT_FALSE(Shown(S::GameOverUI, "Panel/NewRecord"));
    EXPECT_EQ(host().Count("ShowRewardInterstitialAd"), 0);
    // Asking whether a plain advert is ready and starting to load one both count, so the test does
    // not depend on which of them the screen does first.
    EXPECT_GE(host().Count("IsInterstitialAdReady") + host().Count("LoadInterstitialAd"), 1);
    Press(S::GameOverUI, "Panel/Home");

    host().rewardInterstitialReady = true;
    EndGame(300, 900, 1);
    EXPECT_EQ(host().Count("ShowRewardInterstitialAd"), 1);
    // Delivers the advert's result the way the host reports it, by callback name. The 20 coins
    // then go through the reward dialog.
    OrvaneSdkController::Receive("OnRewardInterstitialADCallBack", "1");
    ASSERT_TRUE(IsOpen(S::DialogPopup2));
    EXPECT_EQ(TextAt(S::DialogPopup2, "Panel/Amount"), "+20");
}

// Closing the results clears a new best, so the results' share is where a best above 2,000 can pay.
TEST_F(SharedResults, ShareAfterABigNewBestPaysFiftyOnceEvenWhenTodaysRewardIsTaken) {
    auto& script = NativeShareScript::Instance();
    // Takes no picture. The reward is expected below even though this returns false.
    script.capture = [](const std::string&, bool) { return false; };
    // Uses up the daily share reward, so that any payment here can only come from the new best.
    PlayerInfo::Instance().HasShownShareRewardPopupToday(true);
    SetCoins(0);
    struct Case {
        int best;
        int paid;
    };
    // The best has to be above 2,000: exactly 2,000 pays nothing, and 2,470 pays a flat 50, not an
    // amount that grows with the score.
    for (Case c : {Case{2000, 0}, Case{2470, 50}}) {
        GameController::IsHighScore(1);
        GameController::currentbestscore(c.best);
        EndGame(c.best, c.best, 1);
        Press(S::GameOverUI, "Panel/Round/Share");
        Frames(2);
        if (c.paid) {
            ASSERT_TRUE(IsOpen(S::DialogPopup2)) << c.best;
            EXPECT_EQ(TextAt(S::DialogPopup2, "Panel/Amount"), "+50");
            Press(S::DialogPopup2, "Panel/Collect");
        } else {
            EXPECT_FALSE(IsOpen(S::DialogPopup2)) << c.best;
        }
        // Gives a late dialog or payment time to appear before the balance is read.
        Seconds(2);
        // The balance runs on over the rounds. It equals the round's own payment only because the
        // first round pays nothing, so a further paying case would have to count the earlier 50
        // too.
        EXPECT_EQ(Coins(), c.paid) << c.best;
        Press(S::GameOverUI, "Panel/Round/Share");
        Seconds(2);
        EXPECT_FALSE(IsOpen(S::DialogPopup2)) << "a second share of the same best pays nothing";
        EXPECT_EQ(Coins(), c.paid);
        Press(S::GameOverUI, "Panel/Home");
    }
}

TEST_F(SharedResults, DoubleCoinsIsOfferedOnlyWithAVideoAndOnlyOnce) {
    EndGame(100, 100, 1);
    EXPECT_FALSE(Shown(S::GameOverUI, "Panel/DoubleCoins"));
    Press(S::GameOverUI, "Panel/Home");
    host().videoReady = true;
    // With nothing picked up the reward is the minimum of 20, which is also the amount the double
    // offer adds below.
    PlayerInfo::Instance().PickupCoin(0);
    EndGame(100, 100, 1);
    ASSERT_TRUE(Shown(S::GameOverUI, "Panel/DoubleCoins"));
    // Read before the press, since hiding the offer moves the replay button up.
    float replayY = NodeAt(S::GameOverUI, "Panel/Replay")->anchoredPosition.y;
    Press(S::GameOverUI, "Panel/DoubleCoins");
    // The offer goes away at the press, before the video has ended, so it cannot be started twice.
    EXPECT_FALSE(Shown(S::GameOverUI, "Panel/DoubleCoins"));
    EXPECT_GT(NodeAt(S::GameOverUI, "Panel/Replay")->anchoredPosition.y, replayY) << "the gap closes";
    VideoEnds(true);
    ASSERT_TRUE(IsOpen(S::DialogPopup2));
    EXPECT_EQ(TextAt(S::DialogPopup2, "Panel/Amount"), "+20");
}

TEST_F(SharedResults, BooksTheGameOnceEvenWhenReopenedFromTheThemeScreen) {
    std::vector<std::pair<std::string, int>> posted;
    // Collects the posted scores so that the test can check both the board and the number of
    // posts.
    PlayerInfo::Instance().scorePoster = [&](const std::string& id, int score) {
        posted.push_back({id, score});
    };
    // The experience is compared as a gain over this value, so the test does not depend on what
    // the profile starts with.
    const int exp = PlayerInfo::Instance().UserExp();
    EndGame(1200, 1500, 2);
    const int gained = PlayerInfo::Instance().UserExp() - exp;
    EXPECT_EQ(gained, PlayerInfo::GetExpByScore(GameMode::tetris, 1200));
    // The theme screen's way back opens the results again.
    Results()->Close();
    // Opens the screen again without a GameOver in between. Booking belongs to the finished game
    // and not to the opening, so play count, experience and posts must all stay as they were.
    ui->PushScreen(S::GameOverUI);
    EXPECT_EQ(PlayerInfo::Instance().PlayTimes(), 1);
    EXPECT_EQ(PlayerInfo::Instance().UserExp(), exp + gained);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, PlayerInfo::Instance().Leaderboards().IdOf(GameMode::plus))
        << "the falling-block score goes to the plus board";
    EXPECT_EQ(posted[0].second, 1200);
    EXPECT_FALSE(ui->TetrisModelPause);
    // The next finished game is booked again.
    Press(S::GameOverUI, "Panel/Replay");
    // A new GameOver makes the next booking possible: the second game raises both the play count
    // and the posts to 2.
    EndGame(200, 1500, 1);
    EXPECT_EQ(PlayerInfo::Instance().PlayTimes(), 2);
    EXPECT_EQ(posted.size(), 2u);
}

TEST_F(SharedResults, ReplayRestartsTheGameHomeResetsItAndLeavesAsTheBackKeyDoes) {
    EndGame(100, 100, 1);
    Press(S::GameOverUI, "Panel/Replay");
    EXPECT_EQ(game->calls, (std::vector<std::string>{"restart"})) << "the game's restart shows its screen";
    // The fake's restart only records the call and shows no screen, so the test closes the results
    // itself.
    Results()->Close();
    game->calls.clear();
    EndGame(100, 100, 1);
    Press(S::GameOverUI, "Panel/Home");
    EXPECT_EQ(game->calls, (std::vector<std::string>{"home"}));
    EXPECT_EQ(Current(), S::MainScreenUI);
    game->calls.clear();
    EndGame(100, 100, 1);
    // True means the screen handled the key itself, going through the same reset as the home
    // button.
    EXPECT_TRUE(Results()->OnBackKey());
    EXPECT_EQ(game->calls, (std::vector<std::string>{"home"})) << "the back key is the home button";
    EXPECT_EQ(Current(), S::MainScreenUI);
}

class SharedResultsWithoutExtras : public SharedResults {
  protected:
    void SetUp() override {
        // Has to be set before the base SetUp, which starts the game with it. Leaderboard and
        // share are off, which leaves the theme and rate buttons in the row.
        config = R"({ "leadboard":false,"rate":true,"share":false,"channel":"GOOGLE"})";
        SharedResults::SetUp();
    }
};

TEST_F(SharedResultsWithoutExtras, TheRoundButtonsFollowTheConfiguration) {
    EndGame(100, 100, 1);
    EXPECT_FALSE(Shown(S::GameOverUI, "Panel/Round/Share"));
    EXPECT_FALSE(Shown(S::GameOverUI, "Panel/Round/Leaderboard"));
    EXPECT_TRUE(Shown(S::GameOverUI, "Panel/Round/Theme"));
    EXPECT_FALSE(Shown(S::GameOverUI, "Panel/Continue"))
        << "the continue button does nothing, so it is not shown";
    // Two buttons centred on 0 stand at -75 and 75, so they are 150 apart.
    EXPECT_FLOAT_EQ(NodeAt(S::GameOverUI, "Panel/Round/Theme")->anchoredPosition.x, -75.0f)
        << "the two buttons left are centred";
    Press(S::GameOverUI, "Panel/Round/Rate");
    EXPECT_EQ(ctx->platform.openedUrls.size(), 1u);
}

}  // namespace
}  // namespace tf
