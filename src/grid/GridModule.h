#pragma once
#include "core/GameModule.h"

namespace tf {

class GamePlay;

// The square-grid game (classic, plus, timer, bomb, color) as the shell, core and progress see it.
// Every answer comes from the screen made for GamePlayUI, never from the tutorial's own board.
class GridModule : public GameModule {
  public:
    // What a revive after the timer ran out adds to the clock.
    static constexpr int kTimeOutReviveSeconds = 60;
    static bool ServesMode(GameMode mode);
    // The game screen's component, if that screen has been made.
    static GamePlay* Game();

    const char* Name() const override { return "square grid"; }
    bool Serves(GameMode mode) const override { return ServesMode(mode); }
    void Register(Context& ctx) override;

    void Open(GameMode mode) override;
    UIScreens GameScreen(GameMode) const override { return UIScreens::GamePlayUI; }

    void Restart(GameMode mode) override;
    void ResetForHome(GameMode mode) override;
    void Pause(GameMode mode, bool paused) override;
    bool Revive(GameMode mode, OverReasonType reason) override;
    void OnGameOver(GameMode mode) override;
    // Escape first puts back a shape the keyboard holds; the next press pauses.
    bool BackKey(GameMode mode) override;

    int Score(GameMode mode) const override;
    int BestScore(GameMode mode) const override;
    bool HasGame(GameMode mode) const override;
    void Save(GameMode mode) override;

  private:
    static void ResetTray();
};

}  // namespace tf
