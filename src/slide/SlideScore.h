#pragma once
#include "engine/util/Math.h"

namespace tf {

// The slide game's score, level and combo, without a screen. Level 2 starts at 1000 points, level 3
// at 3000 and every level after spans 2000 more.
class SlideScore {
  public:
    int totalScore = 0;
    int highScore = 0;
    int currDiff = 1;
    int goal = 0;
    int levelGoal = 1000;
    int clearedLine = 0;
    // Clears since the player's last move; 1 when the screen is built.
    int combo = 1;
    int clearRow = 0;

    static constexpr float kBarWidth = 95, kBarHeight = 38;

    // 100, 300, 500 and 800 for one, two, three and four or more rows.
    static int RowScore(int rows);
    // Where level `level` starts (level 1 at 0).
    static int LevelStart(int level);

    // A new game: level 1, no points, no rows (the combo is the player's, not the board's).
    void NewGame();
    struct Step {
        int points = 0;
        int levelsGained = 0;
        bool newBest = false;
    };
    // Adds points; the level becomes the one the total has reached, however many that passes.
    Step AddScoreClassic(int newScore);
    // A clear of `rows` rows starting at `firstRow`: the combo grows and multiplies the row score.
    Step ScoreClear(int rows, int firstRow);
    void OnPlayerMove() { combo = 0; }
    // levelGoal by level and goal kept at or above 0; the bar's size follows.
    void UpdateProgressBar();
    Vec2 BarSize() const;

    // What a revive keeps of the lost game.
    struct Kept {
        int currDiff, levelGoal, totalScore, goal;
    };
    Kept Keep() const { return {currDiff, levelGoal, totalScore, goal}; }
    void Restore(const Kept& k);
};

}  // namespace tf
