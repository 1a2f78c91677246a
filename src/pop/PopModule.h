#pragma once
#include "core/GameModule.h"

namespace tf {

// The star-pop game as the shell, core and progress see it.
class PopModule : public GameModule {
  public:
    const char* Name() const override { return "star pop"; }
    bool Serves(GameMode mode) const override { return mode == GameMode::pop; }
    void Register(Context& ctx) override;
    void Open(GameMode mode) override;
    UIScreens GameScreen(GameMode) const override { return UIScreens::GamePopUI; }
    UIScreens ResultsScreen(GameMode) const override { return UIScreens::GameOverUI; }
    void Restart(GameMode mode) override;
    void ResetForHome(GameMode mode) override;
    void Pause(GameMode mode, bool paused) override;
    bool Revive(GameMode mode, OverReasonType reason) override;
    int Score(GameMode mode) const override;
    int BestScore(GameMode mode) const override;
    int Level(GameMode mode) const override;
    bool HasGame(GameMode mode) const override;
    void Save(GameMode mode) override;
    bool BackKey(GameMode mode) override;

  private:
    // The pop screen in front and a level started on it.
    static void Show();
};

}  // namespace tf
