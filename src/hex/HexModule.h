#pragma once
#include "core/GameModule.h"

namespace tf {

// The hexa game as the shell, core and progress see it: its screen, its reset, revive and scores.
class HexModule : public GameModule {
  public:
    const char* Name() const override { return "hex grid"; }
    bool Serves(GameMode mode) const override { return mode == GameMode::hexa; }
    void Register(Context& ctx) override;
    void Open(GameMode mode) override;
    UIScreens GameScreen(GameMode) const override { return UIScreens::GamePlayHexUI; }
    void Restart(GameMode mode) override;
    void ResetForHome(GameMode mode) override;
    bool Revive(GameMode mode, OverReasonType reason) override;
    int Score(GameMode mode) const override;
    int BestScore(GameMode mode) const override;
    bool HasGame(GameMode mode) const override;
    void Save(GameMode mode) override;
};

}  // namespace tf
