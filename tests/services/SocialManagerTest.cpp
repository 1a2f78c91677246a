/*
 * Drives SocialManager through sign-in, score posting, leaderboards and achievements against a
 * stub host. A request goes out through the manager, the test then plays the host's answer through
 * OrvaneSdkController::Receive, and the results are read back from the stub's recorded calls and
 * from the preferences. Scores posted while signed out wait in the preferences under their board
 * id. An answer counts only after Authenticate has asked for one, so the request has to come
 * first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/OrvaneSdkController.h"
#include "services/ServicesTestSupport.h"
#include "services/SocialManager.h"

namespace tf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::vector<std::string> kBoards = {"board_classic", "board_timer"};

// Wires the manager the way start-up does: the kept-scores resend reads each board's waiting score
// and posts it again, dropping scores below 10, as the profile does.
class Social : public ServicesTest {
  protected:
    // The resend goes back through PostScoreToLeaderboard, which sends the score and resets its
    // key to 0 because the manager counts as signed in by then.
    Social() {
        social().submitKeptScores = [this] {
            ++resends;
            for (const std::string& board : kBoards) {
                // The default of 0 puts a board without a key below the limit of 10, so it is not
                // posted and its key stays absent.
                const int waiting = ctx->prefs().GetInt(board, 0);
                if (waiting >= 10) social().PostScoreToLeaderboard(board, waiting);
            }
        };
        social().markAchievementSent = [this](const std::string& id) { marked.push_back(id); };
    }
    SocialManager& social() { return SocialManager::Instance(); }
    void HostLogin(const char* value) { OrvaneSdkController::Receive("OnGoogleLogin", value); }
    // Authenticate subscribes to the login event and the answer uses that subscription up, so
    // HostLogin alone would change nothing.
    void SignIn() {
        social().Authenticate(false);
        HostLogin("1");
    }
    std::vector<std::vector<std::string>> Posts() const {
        std::vector<std::vector<std::string>> posts;
        for (const StubHost::Call& c : OrvaneSdkManager::Instance().Stub().calls)
            if (c.method == "PostScoreToLeaderboard") posts.push_back(c.args);
        return posts;
    }
    int resends = 0;
    std::vector<std::string> marked;
};

TEST_F(Social, SignedOutKeepsOnlyTheBestScorePerBoard) {
    social().PostScoreToLeaderboard("board_classic", 500);
    social().PostScoreToLeaderboard("board_classic", 300);
    social().PostScoreToLeaderboard("board_timer", 40);
    social().PostScoreToLeaderboard("board_timer", 70);

    EXPECT_EQ(ctx->prefs().GetInt("board_classic"), 500);
    EXPECT_EQ(ctx->prefs().GetInt("board_timer"), 70);
    EXPECT_THAT(Posts(), IsEmpty());
}

TEST_F(Social, SignInThroughTheHostSendsWaitingScoresAndResetsThem) {
    social().PostScoreToLeaderboard("board_classic", 500);
    social().PostScoreToLeaderboard("board_classic", 300);
    social().Authenticate(false);
    EXPECT_THAT(Posts(), IsEmpty()) << "nothing is sent before the host answers";

    HostLogin("1");
    EXPECT_TRUE(social().isAuthenticated);
    EXPECT_THAT(Posts(), ElementsAre(ElementsAre("board_classic", "500")));
    // The -1 default tells a key reset to 0 from one that was removed.
    EXPECT_EQ(ctx->prefs().GetInt("board_classic", -1), 0);
    EXPECT_FALSE(ctx->prefs().HasKey("board_timer")) << "a board with nothing waiting is left alone";
}

TEST_F(Social, SignedInSendsAtOnceAndLeavesNothingWaiting) {
    SignIn();
    social().PostScoreToLeaderboard("board_timer", 120);
    EXPECT_THAT(Posts(), ElementsAre(ElementsAre("board_timer", "120")));
    EXPECT_EQ(ctx->prefs().GetInt("board_timer", -1), 0);
}

TEST_F(Social, ScoresWithoutABoardAreDropped) {
    SignIn();
    social().PostScoreToLeaderboard("", 900);
    EXPECT_THAT(Posts(), IsEmpty());
    EXPECT_FALSE(ctx->prefs().HasKey(""));
}

TEST_F(Social, SignInResultSetsTheLoginKey) {
    struct Case {
        const char* hostAnswer;
        bool signedIn;
        int hasLogin;
    };
    for (const Case& c :
         {Case{"1", true, 1}, Case{"0", false, 0}, Case{"", false, 0}, Case{"true", false, 0}}) {
        // Starts from the opposite of the expected value, for example 1 before the answer "0", so
        // a pass proves that the answer wrote the key.
        ctx->prefs().SetInt("hasLogin", c.signedIn ? 0 : 1);
        social().Authenticate(true);
        HostLogin(c.hostAnswer);
        EXPECT_EQ(social().isAuthenticated, c.signedIn) << '"' << c.hostAnswer << '"';
        EXPECT_EQ(ctx->prefs().GetInt("hasLogin", -1), c.hasLogin) << '"' << c.hostAnswer << '"';
    }
}

TEST_F(Social, FailedSignInAfterSuccessSignsOut) {
    SignIn();
    social().Authenticate(true);
    HostLogin("0");
    EXPECT_FALSE(social().isAuthenticated);
    social().PostScoreToLeaderboard("board_classic", 800);
    EXPECT_THAT(Posts(), IsEmpty());
    EXPECT_EQ(ctx->prefs().GetInt("board_classic"), 800);
}

TEST_F(Social, InitSignsInSilentlyOnceWhenTheLastSignInSucceeded) {
    ctx->prefs().SetInt("hasLogin", 1);
    social().Init();
    social().Init();
    EXPECT_TRUE(social().hasInit);
    ASSERT_EQ(stub().Count("LoginGoogle"), 1);
    EXPECT_THAT(stub().calls.back().args, ElementsAre("true"));
}

TEST_F(Social, InitStaysSignedOutWithoutAnEarlierSignIn) {
    // Here -1 means that no key is stored at all, and 2 shows that a value other than 1 does not
    // count as an earlier sign-in.
    for (int stored : {0, 2, -1}) {
        // Each value needs a manager whose hasInit is still unset. The old context is reset first
        // because make_unique would otherwise build the new one while the old is still alive.
        ctx.reset();
        ctx = std::make_unique<Context>();
        if (stored != -1) ctx->prefs().SetInt("hasLogin", stored);
        SocialManager::Instance().Init();
        EXPECT_EQ(stub().Count("LoginGoogle"), 0) << stored;
        EXPECT_TRUE(SocialManager::Instance().hasInit);
    }
}

TEST_F(Social, RepeatedSignInRequestsHandleOneAnswerOnce) {
    social().Authenticate(true);
    social().Authenticate(false);
    // Two requests share one subscription; with two, the single answer would run the resend twice.
    EXPECT_EQ(OrvaneSdkController::GoogleLoginEvent().Count(), 1u);
    HostLogin("1");
    EXPECT_EQ(resends, 1);
    EXPECT_EQ(OrvaneSdkController::GoogleLoginEvent().Count(), 0u);

    HostLogin("0");
    EXPECT_TRUE(social().isAuthenticated) << "an unrequested answer changes nothing";
}

TEST_F(Social, AuthenticateEventRunsOnceAfterTheNextSuccess) {
    int runs = 0;
    SocialManager::AuthenticateEvent().Subscribe([&runs] { ++runs; });
    social().Authenticate(false);
    // A failed answer must leave the subscriber waiting. The first success runs it and uses it up,
    // so the second SignIn adds nothing.
    HostLogin("0");
    EXPECT_EQ(runs, 0);
    SignIn();
    SignIn();
    EXPECT_EQ(runs, 1);
}

TEST_F(Social, LeaderboardsOpenAfterTheSignInTheyStarted) {
    social().ShowLeaderboardsUI();
    // Both presses ask for a sign-in, yet the one answer below opens the leaderboards once, not
    // once per press.
    social().ShowLeaderboardsUI();
    EXPECT_EQ(stub().Count("LoginGoogle"), 2);
    EXPECT_THAT(stub().calls.back().args, ElementsAre("false"));
    EXPECT_EQ(stub().Count("ShowAllLeaderboardsUI"), 0);

    HostLogin("1");
    EXPECT_EQ(stub().Count("ShowAllLeaderboardsUI"), 1);

    social().ShowLeaderboardsUI();
    EXPECT_EQ(stub().Count("ShowAllLeaderboardsUI"), 2);
    EXPECT_EQ(stub().Count("LoginGoogle"), 2);
}

TEST_F(Social, AchievementsUnlockOnlyWhileSignedIn) {
    social().UnlockAchievement("ach_primary_classic");
    EXPECT_EQ(stub().Count("UnlockAchievement"), 0);
    EXPECT_THAT(marked, IsEmpty());

    SignIn();
    // Capturing starts after the sign-in so that the exact match on the log sees just the unlock.
    test::CapturedLog log;
    social().UnlockAchievement("ach_primary_classic");
    EXPECT_THAT(stub().calls.back().args, ElementsAre("ach_primary_classic"));
    EXPECT_THAT(marked, ElementsAre("ach_primary_classic"));
    EXPECT_THAT(log.Lines(), ElementsAre("UnlockAchievement:ach_primary_classic"));
}

TEST_F(Social, UnwiredManagerStillSignsIn) {
    // The fixture set its callbacks on the old context's manager, so the new one has neither
    // submitKeptScores nor markAchievementSent.
    ctx.reset();
    ctx = std::make_unique<Context>();
    ctx->prefs().SetInt("board_classic", 500);
    SocialManager::Instance().Authenticate(false);
    HostLogin("1");
    SocialManager::Instance().UnlockAchievement("ach");
    EXPECT_TRUE(SocialManager::Instance().isAuthenticated);
    EXPECT_EQ(ctx->prefs().GetInt("board_classic"), 500) << "left waiting for the next post";
}

}  // namespace
}  // namespace tf::test
