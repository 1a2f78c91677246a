/*
 * Turns cleared rows into points, and points into levels and bar progress. ScoreClear raises the
 * combo and passes the multiplied row score to AddScoreClassic, which updates total, level, goal
 * and best score; goal is the points made since the current level began.
 */
#include "slide/SlideScore.h"

#include <algorithm>

namespace tf {

int SlideScore::RowScore(int rows) {
    if (rows <= 0) return 0;
    if (rows == 1) return 100;
    if (rows == 2) return 300;
    if (rows == 3) return 500;
    return 800;
}

int SlideScore::LevelStart(int level) {
    return level <= 1 ? 0 : 2000 * (level - 1) - 1000;
}

void SlideScore::NewGame() {
    currDiff = 1;
    levelGoal = 1000;
    totalScore = 0;
    clearedLine = 0;
    goal = 0;
}

SlideScore::Step SlideScore::AddScoreClassic(int newScore) {
    Step step;
    step.points = newScore;
    totalScore += newScore;
    if (totalScore < LevelStart(currDiff + 1)) {
        goal += newScore;
    } else {
        // A big combo may pass more than one level start: the level catches up with the total.
        while (totalScore >= LevelStart(currDiff + 1)) {
            ++currDiff;
            ++step.levelsGained;
        }
        // From 900 points at level 1, a gain of 2400 makes 3300: past 1000 and 3000 but short of
        // 5000, so level 3 with levelsGained 2 and goal 300.
        goal = totalScore - LevelStart(currDiff);
    }
    UpdateProgressBar();
    if (totalScore > highScore) {
        highScore = totalScore;
        step.newBest = true;
    }
    return step;
}

SlideScore::Step SlideScore::ScoreClear(int rows, int firstRow) {
    // Raised before it multiplies: after a move has set it to 0, the first clear counts once and
    // the next twice.
    combo += 1;
    clearRow = firstRow;
    clearedLine += rows;
    return AddScoreClassic(RowScore(rows) * combo);
}

void SlideScore::UpdateProgressBar() {
    levelGoal = currDiff <= 1 ? 1000 : 2000;
    goal = std::max(goal, 0);
}

Vec2 SlideScore::BarSize() const {
    float share =
        levelGoal > 0 ? std::clamp(static_cast<float>(goal) / static_cast<float>(levelGoal), 0.0f, 1.0f) : 0;
    return {share * kBarWidth, kBarHeight};
}

void SlideScore::Restore(const Kept& k) {
    currDiff = k.currDiff;
    levelGoal = k.levelGoal;
    totalScore = k.totalScore;
    goal = k.goal;
}

}  // namespace tf
