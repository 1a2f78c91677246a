#include "present/ScoreCountUp.h"

#include <algorithm>
#include <string>

#include "engine/Context.h"
#include "engine/scene/Text.h"

namespace tf {

void ScoreCountUp::Write(int value) {
    if (Node* label = label_.Get())
        if (auto* text = label->GetComponent<Text>()) text->SetText(std::to_string(value));
}

void ScoreCountUp::Set(int value) {
    displayed_ = value;
    Write(value);
}

Routine ScoreCountUp::CountUp(int from, int points, std::function<int()> score) {
    if (Node* label = label_.Get()) label->localScale = {kCountingScale, kCountingScale};
    // A step of at least one, so no score change can keep the count from ending.
    const int step = std::max(1, points / 10);
    for (int shown = from; score() >= shown; shown += step) {
        // A slower count still running under a faster one does not pull the number back down.
        if (shown >= displayed_) Set(shown);
        co_await Wait(kStepWait);
    }
    Set(score());
    if (Node* label = label_.Get()) label->localScale = {1, 1};
}

Routine ScoreCountUp::Tip(NodeHandle tipHandle, int points, std::function<Vec2()> startAt) {
    co_await Wait(kTipWait);
    Node* tip = tipHandle.Get();
    if (!tip) co_return;
    const Vec2 start = startAt();
    if (auto* text = tip->GetComponent<Text>()) text->SetText(std::to_string(points));
    auto& tweens = Context::Current().tweens;
    tweens.KillTarget(tip);
    tip->SetLocalPosition(start);
    tip->SetActive(true);
    tipTween_ = tweens.LocalMove(tip, start + Vec2{0, kTipRise}, kTipSeconds);
    tipTween_->SetDelay(kTipDelay).OnComplete([tipHandle] {
        if (Node* n = tipHandle.Get()) n->SetActive(false);
    });
}

}  // namespace tf
