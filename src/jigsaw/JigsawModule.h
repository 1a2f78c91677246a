#pragma once
#include "core/GameModule.h"

namespace tf {

class Context;

// The scenes "SelectWorld", "SelectLevel" and "JigsawGame", their layouts' component types and art.
void RegisterJigsaw(Context& ctx);

// The hex jigsaw: played in scenes of its own, so it has no game screen, no revive and no score.
class JigsawModule : public GameModule {
  public:
    const char* Name() const override { return "hex jigsaw"; }
    bool Serves(GameMode mode) const override { return mode == GameMode::jigsaw; }
    void Register(Context& ctx) override { RegisterJigsaw(ctx); }
    void Open(GameMode mode) override;
    UIScreens GameScreen(GameMode) const override { return UIScreens::NONEUI; }
    bool Revive(GameMode, OverReasonType) override { return false; }
    int BestScore(GameMode) const override { return 0; }
    bool HasGame(GameMode mode) const override;
    void Save(GameMode mode) override;
};

}  // namespace tf
