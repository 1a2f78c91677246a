/*
 * Checks the star pop's stored progress and its rule tables through DataManager. The level is read
 * when the instance is constructed, so a test that needs a stored level writes the preference
 * before its first GetInstance call. The target, revive, coin and bonus rules are static and need
 * no stored state.
 */
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "pop/DataManager.h"
#include "support/TestContext.h"

namespace tf::test {

using PopData = ContextTest;

TEST_F(PopData, FirstStartHasLevelOneAndNothingStored) {
    auto& d = DataManager::GetInstance();
    EXPECT_EQ(d.curLevel(), 1);
    EXPECT_EQ(d.curNeedScore(), 1000);
    EXPECT_EQ(d.curScore(), 0);
    EXPECT_EQ(d.LevelData(), "");
    EXPECT_EQ(d.HighScore(), 0);
    EXPECT_EQ(d.UserItemChangeColor(), 0);
    EXPECT_EQ(d.UserItemChangeOrder(), 0);
    // Level 1 equals the cached default, so nothing was written.
    EXPECT_FALSE(ctx->prefs().Get("Level"));
}

TEST_F(PopData, ConstructionReadsTheStoredLevel) {
    ctx->prefs().SetInt("Level", 4);
    auto& d = DataManager::GetInstance();
    EXPECT_EQ(d.curLevel(), 4);
    EXPECT_EQ(d.nextLevel(), 5);
    EXPECT_EQ(d.curNeedScore(), 7000);
}

TEST_F(PopData, SetCurLevelIgnoresNegativeLevels) {
    auto& d = DataManager::GetInstance();
    d.SetCurLevel(3);
    d.SetCurLevel(-1);
    EXPECT_EQ(d.curLevel(), 3);
    EXPECT_EQ(d.curNeedScore(), 4500);
    EXPECT_EQ(ctx->prefs().GetInt("Level", 0), 3);
}

TEST_F(PopData, RuleTables) {
    struct Row {
        int level, target, revive, coins;
    };
    // The rows fit targets rising by 2500 a level from level 4, except for 3000 at level 11. Up to
    // level 10 the revive score is a tenth of the target; from 475 at level 11 it gains 250 a
    // level, so level 150 gives 475 + 139 * 250 = 35225. Coins follow the level but stop at 100 by
    // level 150.
    for (Row r : {Row{1, 1000, 100, 1}, Row{2, 2500, 250, 2}, Row{3, 4500, 450, 3}, Row{4, 7000, 700, 4},
                  Row{5, 9500, 950, 5}, Row{10, 22000, 2200, 10}, Row{11, 25000, 475, 11},
                  Row{12, 27500, 725, 12}, Row{150, 372500, 35225, 100}}) {
        SCOPED_TRACE(r.level);
        EXPECT_EQ(DataManager::GetScoreByLevel(r.level), r.target);
        EXPECT_EQ(DataManager::GetReviveScoreByLevel(r.level), r.revive);
        EXPECT_EQ(DataManager::GetCoinReward(r.level), r.coins);
    }
    // The bonus is 2000 - 20 * n * n for n leftover stars: n = 9 leaves 380 and n = 10 reaches 0.
    const int bonus[10] = {2000, 1980, 1920, 1820, 1680, 1500, 1280, 1020, 720, 380};
    for (int n = 0; n < 10; ++n) EXPECT_EQ(DataManager::GetReward(n), bonus[n]) << n;
    EXPECT_EQ(DataManager::GetReward(10), 0);
    EXPECT_EQ(DataManager::GetReward(-1), 0);
}

TEST_F(PopData, HighScoreRisesOnlyAndMarksTheRecord) {
    auto& d = DataManager::GetInstance();
    // Stored after GetInstance and still seen: unlike the level, the high score is not fixed at
    // construction.
    ctx->prefs().SetInt("PopHighScore", 500);
    GameController::IsHighScore(0);
    d.HighScore(500);
    EXPECT_EQ(GameController::IsHighScore(), 0);
    d.HighScore(400);
    EXPECT_EQ(d.HighScore(), 500);
    EXPECT_EQ(GameController::IsHighScore(), 0);
    d.HighScore(501);
    EXPECT_EQ(d.HighScore(), 501);
    EXPECT_EQ(GameController::IsHighScore(), 1);
}

TEST_F(PopData, OpeningBoardIsTheTutorialBoard) {
    const std::string& b = DataManager::BeforeLevelData;
    EXPECT_EQ(b.substr(0, 23), "0|0|3||1|0|4||2|0|3||3|");
    EXPECT_TRUE(b.ends_with("||8|9|4||9|9|4"));
    EXPECT_NE(b.find("||0|9|1||1|9|3||"), std::string::npos);
}

}  // namespace tf::test
