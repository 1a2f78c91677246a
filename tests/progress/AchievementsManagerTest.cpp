/*
 * Feeds scores into the achievement rules and watches what comes out through two callbacks that
 * the fixture installs, one for the on-screen announcement and one for the platform unlock. The
 * two are recorded apart because they repeat differently: a tier is announced once, while its
 * platform unlock can be asked for again until it is marked as sent. Progress and the shown flags
 * are kept in the context's prefs, so some tests write those keys directly to begin from a chosen
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameController.h"
#include "present/LocalizationManager.h"
#include "progress/AchievementsManager.h"
#include "support/TestContext.h"

namespace tf {
namespace {

using A = AchievementsType;

class Achievements : public test::ContextTest {
protected:
    void SetUp() override {
        UseGameData();
        ctx->Emplace<LocalizationManager>(ctx->resources.LoadText("text/localization", {".csv"}).value_or(""));
        LocalizationManager::Instance().Enable("en_US");
        auto& m = AchievementsManager::Instance();
        // Both callbacks capture the fixture and append to its vectors. GoogleTest builds a new
        // fixture for each test, so the records start empty without a reset here.
        m.announce = [this](A type) { announced.push_back(type); };
        m.unlockPlatform = [this](const std::string& id) { unlocks.push_back(id); };
    }
    AchievementsManager& M() { return AchievementsManager::Instance(); }
    std::vector<A> announced;
    std::vector<std::string> unlocks;
};

TEST_F(Achievements, CatalogueHasTheTiersTargetsRewardsAndOrder) {
    const auto& e = M().Entry(A::KingHexa);
    EXPECT_EQ(e.targetValue, 100000);
    EXPECT_EQ(e.RewardValue, 600);
    EXPECT_EQ(e.medalLevel, 3);
    EXPECT_EQ(e.title, "Hexa Master") << "titles come from the text table";
    EXPECT_EQ(AchievementsTypeName(A::King2Color), "King2Color");
    const auto& order = AchievementsManager::AchievementsOrder();
    // Must be an ASSERT: the index checks below would read past the end of a shorter list.
    ASSERT_EQ(order.size(), 35u);
    EXPECT_EQ(order[14], A::King2Hexa);
    EXPECT_EQ(order[15], A::PrimaryBomb);
}

TEST_F(Achievements, RateValueIsExactIntegerPercentCapped) {
    struct Case {
        int stored, rate;
    } cases[] = {{0, 0}, {290, 29}, {999, 99}, {1000, 100}, {2000, 100}, {2147483647, 100}};
    // The fraction is dropped and the result stops at 100: with a target of 1,000, a stored 290
    // gives 290 * 100 / 1000 = 29. Two of the cases guard the arithmetic. Computed in doubles,
    // 0.29 * 100 falls just below 29 and would be cut to 28, and 2147483647 * 100 does not fit a
    // 32-bit int.
    for (auto c : cases) {
        ctx->prefs().SetInt("AchievementCurrentValuePrimaryBrixel", c.stored);
        EXPECT_EQ(M().RateValue(A::PrimaryBrixel), c.rate) << c.stored;
    }
    // The same 29 percent at ten times the scale: 2,900 of 10,000.
    ctx->prefs().SetInt("AchievementCurrentValueIntermediatePlus", 2900);
    EXPECT_EQ(M().RateValue(A::IntermediatePlus), 29);
}

TEST_F(Achievements, ProgressAndClaimFlagsNeverDecrease) {
    // The return value tells whether the stored progress went up. The lower 10 is refused and
    // 12,000 stays.
    EXPECT_TRUE(M().SetCurrentValue(A::PrimaryBrixel, 12000));
    EXPECT_FALSE(M().SetCurrentValue(A::PrimaryBrixel, 10));
    EXPECT_EQ(M().GetCurrentValue(A::PrimaryBrixel), 12000);
    // A claim cannot be taken back. If the 0 were stored, the same reward could be claimed a
    // second time.
    M().SetAchievementsTypeReward(A::PrimaryBrixel, 1);
    M().SetAchievementsTypeReward(A::PrimaryBrixel, 0);
    EXPECT_EQ(M().GetAchievementsTypeReward(A::PrimaryBrixel), 1);
}

TEST_F(Achievements, ClassicClimbAnnouncesEachReachedTierOnceInOrder) {
    // Makes 49 calls in steps of 250. The score meets 1,000 exactly in the fifth, and every later
    // call finds that tier reached already, so a missing shown flag would repeat its announcement.
    for (int score = 0; score <= 12000; score += 250) M().SetUnlockAchievements(GameMode::classic, score);
    EXPECT_EQ(announced, (std::vector<A>{A::PrimaryBrixel, A::IntermediateBrixel}));
    EXPECT_TRUE(M().HasReward());
    // Signed out, the platform unlock is asked again at every update past the target.
    EXPECT_GT(unlocks.size(), 2u);
    EXPECT_EQ(unlocks.front(), "tenfold.achievement.classic.1");
}

TEST_F(Achievements, ResumedHighScoreAnnouncesBothTiersAtOnce) {
    // A single update can jump over several targets. Each tier passed is still announced, the
    // lowest first.
    M().SetUnlockAchievements(GameMode::classic, 12000);
    EXPECT_EQ(announced, (std::vector<A>{A::PrimaryBrixel, A::IntermediateBrixel}));
}

TEST_F(Achievements, NewBestOnlyTiersRetryOnlyOnANewBest) {
    // Seeds a player whose best is 50,000 and who has already seen all three announcements, so
    // only the platform requests can differ below.
    for (const char* tier : {"Primary", "Intermediate", "Advance"}) {
        ctx->prefs().SetInt(std::string("AchievementCurrentValue") + tier + "Timer", 50000);
        ctx->prefs().SetInt(std::string("ShowAchievementsType") + tier + "Timer", 1);
    }
    // Equal to the stored best, so this does not count as a new one. The two lower tiers ask again
    // regardless.
    M().SetUnlockAchievements(GameMode::timer, 50000);
    EXPECT_EQ(unlocks, (std::vector<std::string>{"tenfold.achievement.timer.1", "tenfold.achievement.timer.2"}))
        << "the 50,000 tier is not retried without a new best";
    unlocks.clear();
    M().SetUnlockAchievements(GameMode::timer, 1000);
    EXPECT_EQ(unlocks.front(), "tenfold.achievement.timer.1");
    // The list is not cleared after the previous update, so back() is used to look at the latest
    // request only.
    M().SetUnlockAchievements(GameMode::timer, 60000);
    EXPECT_EQ(unlocks.back(), "tenfold.achievement.timer.3") << "a new best retries it";
    EXPECT_TRUE(announced.empty()) << "already announced";
}

TEST_F(Achievements, SentUnlockIsNotAskedAgain) {
    // The sent mark is kept by platform id, apart from the announcement: it silences the unlock
    // request, yet the tier is still announced.
    M().SetShowGPAchievementsType("tenfold.achievement.hexa.1", 1);
    M().SetUnlockAchievements(GameMode::hexa, 1500);
    EXPECT_TRUE(unlocks.empty());
    EXPECT_EQ(announced, (std::vector<A>{A::PrimaryHexa}));
}

TEST_F(Achievements, GroupsByModeAndNothingForOtherModes) {
    struct Case {
        GameMode mode;
        A first;
        const char* platform;
    } cases[] = {{GameMode::plus, A::PrimaryPlus, "tenfold.achievement.plus.1"},
                 {GameMode::hexa, A::PrimaryHexa, "tenfold.achievement.hexa.1"},
                 {GameMode::bomb, A::PrimaryBomb, "tenfold.achievement.bomb.1"},
                 {GameMode::pop, A::PrimaryPop, "tenfold.achievement.plus.1"},
                 {GameMode::color, A::PrimaryColor, ""}};
    // All modes share one context. The records are cleared per case, but the stored progress is
    // not, which works because each mode announces a tier of its own. Pop asks for the same
    // platform id as plus, and still gets through after the plus case because nothing has marked
    // that id as sent.
    for (auto c : cases) {
        announced.clear();
        unlocks.clear();
        M().SetUnlockAchievements(c.mode, 1000);
        EXPECT_EQ(announced, (std::vector<A>{c.first})) << ModeName(c.mode);
        if (*c.platform)
            EXPECT_EQ(unlocks, (std::vector<std::string>{c.platform})) << ModeName(c.mode);
        else
            EXPECT_TRUE(unlocks.empty()) << ModeName(c.mode);
    }
    announced.clear();
    for (GameMode mode : {GameMode::tetris, GameMode::slide, GameMode::jigsaw})
        M().SetUnlockAchievements(mode, 1000000);
    EXPECT_TRUE(announced.empty());
    // Even a score of a million in these modes must leave no progress behind under ids 15 to 19.
    for (int id = 15; id < 20; ++id) EXPECT_EQ(M().GetCurrentValue(static_cast<A>(id)), 0);
}

TEST_F(Achievements, HasRewardFollowsClaims) {
    EXPECT_FALSE(M().HasReward());
    // HasReward needs a tier that is both reached and unclaimed, so the claim below turns it off
    // again although the progress stays.
    M().SetUnlockAchievements(GameMode::bomb, 1000);
    EXPECT_TRUE(M().HasReward());
    M().SetAchievementsTypeReward(A::PrimaryBomb, 1);
    EXPECT_FALSE(M().HasReward());
}

TEST_F(Achievements, CurrentModeDecidesTheGroup) {
    // The overload without a mode takes it from GameController, so the mode has to be set first.
    GameController::GamePlayMode(GameMode::bomb);
    M().SetUnlockAchievements(1000);
    EXPECT_EQ(announced, (std::vector<A>{A::PrimaryBomb}));
}

}  // namespace
}  // namespace tf
