#pragma once
#include <functional>

#include "engine/scene/Node.h"
#include "engine/time/Routine.h"
#include "engine/time/Tween.h"
#include "engine/util/Math.h"

namespace tf {

// A score label that counts up to the score and the floating tip of the points just won. Two
// counts may run at once (a placement and its line clear): the label only ever climbs.
class ScoreCountUp {
  public:
    static constexpr float kCountingScale = 1.1f;
    static constexpr double kStepWait = 0.001;  // one frame
    static constexpr double kTipWait = 0.2;
    static constexpr float kTipRise = 30, kTipSeconds = 0.8f, kTipDelay = 0.1f;

    // The label (a node with a Text) the count writes into.
    void Attach(Node* label) { label_ = label ? label->Handle() : NodeHandle{}; }
    // Shows `value` at once.
    void Set(int value);
    int Displayed() const { return displayed_; }

    // Counts the label from `from` up to the score `score()` reads (read again at every step, so a
    // later gain extends the count) in steps of a tenth of `points`, one frame apart, the label
    // enlarged meanwhile; it ends on the score.
    Routine CountUp(int from, int points, std::function<int()> score);
    // After kTipWait the tip shows the points at `start()` (read then, in the tip's parent's space)
    // and rises kTipRise, then hides.
    Routine Tip(NodeHandle tip, int points, std::function<Vec2()> start);

  private:
    void Write(int value);
    NodeHandle label_;
    int displayed_ = 0;
    TweenPtr tipTween_;
};

}  // namespace tf
