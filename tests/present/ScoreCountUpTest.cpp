/*
 * Runs the score label's count-up and the points tip one frame at a time and checks what is on
 * screen. The fixture builds the label and a hidden tip node; each test starts routines on the
 * scheduler, steps them with Frames, then reads text, scale or position.
 */
#include <gtest/gtest.h>

#include "engine/Context.h"
#include "engine/scene/Text.h"
#include "present/ScoreCountUp.h"
#include "support/TestContext.h"

namespace tf {
namespace {

class ScoreCounting : public test::ContextTest {
  protected:
    ScoreCounting() {
        label = Root()->CreateChild("Score");
        text = label->AddComponent<Text>("0");
        tip = Root()->CreateChild("Tip");
        tip->AddComponent<Text>("");
        tip->SetActive(false);
        counter.Attach(label);
    }
    int Shown() const { return std::stoi(text->text); }
    Node* label;
    Node* tip;
    Text* text;
    ScoreCountUp counter;
    int score = 0;
};

TEST_F(ScoreCounting, CountsUpATenthPerFrameAndOverlappingCountsNeverGoBack) {
    score = 100;
    // A gain of 100 climbs by 10 a frame, so three frames show 30. The start value and the
    // enlarged scale must appear before any frame has run.
    ctx->scheduler.Start(counter.CountUp(0, 100, [this] { return score; }), label);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FLOAT_EQ(label->localScale.x, ScoreCountUp::kCountingScale);
    Frames(3);
    EXPECT_EQ(Shown(), 30);
    // A second, bigger gain counts from the old score in larger steps; the label keeps climbing.
    const int before = score;
    score = 1100;
    ctx->scheduler.Start(counter.CountUp(before, 1000, [this] { return score; }), label);
    int last = Shown();
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        EXPECT_GE(Shown(), last);
        last = Shown();
    }
    EXPECT_EQ(Shown(), 1100);
    EXPECT_FLOAT_EQ(label->localScale.x, 1.0f);
}

TEST_F(ScoreCounting, TheTipShowsThePointsAfterAPauseRisesAndHides) {
    ctx->scheduler.Start(counter.Tip(tip->Handle(), 50, [] { return Vec2{10, 20}; }), label);
    // Six frames still fall within the pause; thirteen are past it.
    Frames(6);
    EXPECT_FALSE(tip->ActiveSelf());
    Frames(7);
    ASSERT_TRUE(tip->ActiveSelf());
    EXPECT_EQ(tip->GetComponent<Text>()->text, "50");
    Frames(60);
    EXPECT_FALSE(tip->ActiveSelf());
    // The height starts from the callback's y of 20.
    EXPECT_NEAR(tip->LocalPosition().y, 20 + ScoreCountUp::kTipRise, 0.5f);
}

}  // namespace
}  // namespace tf
