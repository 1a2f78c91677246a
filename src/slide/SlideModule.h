#pragma once
#include "core/GameModule.h"

namespace tf {

class GamePlaySlideUI;

// The slide game as the shell, core and progress see it. A slide game is not saved: each opening
// deals a new one, and only the best score and the tutorial flag are stored (as they change).
class SlideModule : public GameModule {
  public:
    // The slide screen, if it has been made.
    static GamePlaySlideUI* Game();

    const char* Name() const override { return "slide"; }
    bool Serves(GameMode mode) const override { return mode == GameMode::slide; }
    void Register(Context& ctx) override;

    void Open(GameMode mode) override;
    UIScreens GameScreen(GameMode) const override { return UIScreens::GamePlaySlideUI; }
    // The end panel is part of the slide screen.
    UIScreens ResultsScreen(GameMode) const override { return UIScreens::GamePlaySlideUI; }

    void Restart(GameMode mode) override;
    // A freeze from outside (focus loss) opens the slide pause; the pause's continue resumes.
    void Pause(GameMode mode, bool paused) override;
    bool Revive(GameMode mode, OverReasonType reason) override;

    int Score(GameMode mode) const override;
    int BestScore(GameMode mode) const override;
    int Level(GameMode mode) const override;
    bool HasGame(GameMode mode) const override;
    bool BackKey(GameMode mode) override;
};

}  // namespace tf
