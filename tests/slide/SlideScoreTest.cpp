/*
 * Checks the scoring rules as plain arithmetic, with no board or screen. A clear is worth its row
 * score times a combo, which each further clear raises until OnPlayerMove starts it again. Every
 * gain adds to the total, from which the level, the progress within it, the bar and the best score
 * follow.
 */
#include <gtest/gtest.h>

#include "slide/SlideScore.h"

namespace tf {
namespace {

TEST(SlideScoring, RowScoresGrowWithTheRowsAndTheComboMultiplies) {
    const std::pair<int, int> rows[] = {{1, 100}, {2, 300}, {3, 500}, {4, 800}, {6, 800}};
    for (auto [n, points] : rows) EXPECT_EQ(SlideScore::RowScore(n), points) << n << " rows";

    SlideScore s;
    s.OnPlayerMove();
    EXPECT_EQ(s.ScoreClear(1, 0).points, 100) << "the first clear after a move counts x1";
    EXPECT_EQ(s.combo, 1);
    EXPECT_EQ(s.ScoreClear(1, 2).points, 200) << "a row filled by the fall after it counts x2";
    EXPECT_EQ(s.combo, 2);
    // This is the third clear since the move, so the 300 for two rows counts three times. The
    // total is then 100 + 200 + 900 = 1200, and the rows add up to 1 + 1 + 2 = 4.
    EXPECT_EQ(s.ScoreClear(2, 1).points, 900);
    EXPECT_EQ(s.totalScore, 1200);
    EXPECT_EQ(s.clearedLine, 4);
    EXPECT_EQ(s.clearRow, 1);
    s.OnPlayerMove();
    EXPECT_EQ(s.ScoreClear(2, 0).points, 300) << "two rows at once after a move";
}

// goal is the progress within the level and levelGoal the length of that level: 1000 for the
// first, 2000 for those after it. In the last case the total is 8100; level 5 starts at 7000, so
// goal is 1100, and the climb from level 3 at 4900 gained two levels in one call.
TEST(SlideScoring, LevelsStartAt1000Then3000Then5000AndTheBarSpansTheLevel) {
    struct Case {
        const char* what;
        int before, add;
        int level, goal, levelGoal;
        float bar;
        int gained;
    };
    const Case cases[] = {
        {"within level 1", 0, 300, 1, 300, 1000, 300 * 95 / 1000.0f, 0},
        {"900 + 100: level 2 from 0, a bar over 2000", 900, 100, 2, 0, 2000, 0, 1},
        {"900 + 2400 passes two starts: level 3, 300 into it", 900, 2400, 3, 300, 2000, 300 * 95 / 2000.0f,
         2},
        {"just short of level 3", 1000, 1999, 2, 1999, 2000, 1999 * 95 / 2000.0f, 0},
        {"4900 + 800 x 4 = 3200: level 5", 4900, 3200, 5, 1100, 2000, 1100 * 95 / 2000.0f, 2},
    };
    for (const Case& c : cases) {
        SlideScore s;
        // Earlier points go through the same call, so the level before the tested step is right
        // and levelsGained counts that step alone.
        if (c.before > 0) s.AddScoreClassic(c.before);
        auto step = s.AddScoreClassic(c.add);
        EXPECT_EQ(s.currDiff, c.level) << c.what;
        EXPECT_EQ(s.goal, c.goal) << c.what;
        EXPECT_EQ(s.levelGoal, c.levelGoal) << c.what;
        EXPECT_EQ(step.levelsGained, c.gained) << c.what;
        EXPECT_FLOAT_EQ(s.BarSize().x, c.bar) << c.what;
        EXPECT_FLOAT_EQ(s.BarSize().y, 38) << c.what;
        EXPECT_LE(s.BarSize().x, 95) << c.what << ": the bar never passes full";
    }
}

TEST(SlideScoring, TheBestFollowsTheTotalOnlyWhenPassed) {
    SlideScore s;
    s.highScore = 250;
    EXPECT_FALSE(s.AddScoreClassic(200).newBest);
    EXPECT_EQ(s.highScore, 250);
    EXPECT_TRUE(s.AddScoreClassic(100).newBest);
    EXPECT_EQ(s.highScore, 300);
}

TEST(SlideScoring, ARevivesKeepsLevelScoreAndProgressButANewGameDoesNot) {
    SlideScore s;
    s.AddScoreClassic(3300);
    s.clearedLine = 9;
    // The values must be kept before NewGame, which sets them back to the start of level 1.
    auto kept = s.Keep();
    s.NewGame();
    EXPECT_EQ(s.totalScore, 0);
    EXPECT_EQ(s.currDiff, 1);
    EXPECT_EQ(s.levelGoal, 1000);
    s.Restore(kept);
    EXPECT_EQ(s.totalScore, 3300);
    EXPECT_EQ(s.currDiff, 3);
    EXPECT_EQ(s.goal, 300);
    EXPECT_EQ(s.levelGoal, 2000);
    EXPECT_EQ(s.clearedLine, 0) << "cleared rows start again";
}

}  // namespace
}  // namespace tf
