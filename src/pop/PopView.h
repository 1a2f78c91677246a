#pragma once
#include <string>

#include "pop/Star.h"

namespace tf {

// What the star-pop rules show. The rules run without one (tests, bots); the pop screen draws.
class PopView {
  public:
    virtual ~PopView() = default;

    virtual void StarCreated(const Star&, const Star::Move&) {}
    virtual void StarMoved(const Star&, const Star::Move&) {}
    virtual void StarRemoved(const Star&) {}
    virtual void StarHighlighted(const Star&) {}
    // Every object under the board container goes (old stars and effects).
    virtual void BoardCleared() {}
    // The pop effect at the star, tinted by its colour.
    virtual void PlayEffect(const Star&) {}

    virtual void ScoreShown(int) {}
    // The score label counts from `from` to `to` (0.5 s after 0.2 s).
    virtual void ScoreCountUp(int /*from*/, int /*to*/) {}
    virtual void LevelInfo(int /*level*/, int /*target*/) {}
    // The level panel slides in and out (0.5 s after 0.2 s, 0.5 s after 1 s).
    virtual void LevelIntro() {}
    // The pop message: opaque, then a 3 s fade; "" clears it at once.
    virtual void DeleteTips(const std::string&) {}
    // 0, 1 or 2: good, excellent, unbelievable.
    virtual void Combo(int /*picture*/) {}
    virtual void FloatingScore(int /*x*/, int /*y*/, int /*score*/, bool /*firstSet*/) {}
    virtual void HideFirstFloatingSet() {}
    virtual void PassBanner() {}
    virtual void RewardPanel(bool /*shown*/, const std::string& /*coins*/) {}
    virtual void BonusLabel(int) {}
    // The bonus label flies to the score; on arrival the score label shows `score`.
    virtual void BonusFlight(int /*score*/) {}
    // Pays the level's coins; a screen flies them in first. The coin label returns after 3 s.
    virtual void TipCoin(int coins);
    virtual void CoinLabelReset() {}
    // The colour picker for the star at [x, y].
    virtual void OpenPicker(int /*x*/, int /*y*/) {}
    // Two-click mode: the highlighted group's size and points (0 stars hides it).
    virtual void GroupPreview(int /*stars*/, int /*points*/) {}
};

}  // namespace tf
