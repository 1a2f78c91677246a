#pragma once
#include "core/GameModule.h"

namespace tf {

class InGameUI;
class UIGameTetris;

// The falling-block game as the shell, core and progress reach it (mode tetris).
class FallingModule : public GameModule {
  public:
    const char* Name() const override { return "falling blocks"; }
    bool Serves(GameMode mode) const override { return mode == GameMode::tetris; }
    void Register(Context& ctx) override;

    void Open(GameMode mode) override;
    UIScreens GameScreen(GameMode) const override { return UIScreens::InGameUI; }
    UIScreens ResultsScreen(GameMode) const override { return UIScreens::GameOverUI; }

    void Restart(GameMode mode) override;
    void ResetForHome(GameMode mode) override;
    // Freezes at once; resumes only while nothing covers the game screen, so a focus regained
    // under the pause, the revive offer or the results leaves the game frozen (showing the game
    // screen again resumes it).
    void Pause(GameMode mode, bool paused) override;
    bool Revive(GameMode mode, OverReasonType reason) override;

    int Score(GameMode mode) const override;
    int BestScore(GameMode mode) const override;
    int Level(GameMode mode) const override;
    bool HasGame(GameMode mode) const override;
    void Save(GameMode mode) override;
    void OnGameOver(GameMode mode) override;
    // The pause popup the shell opens pauses the game first, as the pause button does.
    bool BackKey(GameMode mode) override;

  private:
    static InGameUI* Screen();
    static UIGameTetris* Model();
    // A new, empty game stored (the model's when there is one).
    static void StoreEmptyGame();
};

}  // namespace tf
