// How long an idle host may sleep: until the next routine or delayed call is due, never while a
// tween moves or a routine waits on frames, forever when nothing waits on time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Routine.h"
#include "support/TestContext.h"

namespace tf {
namespace {

class IdleDue : public test::ContextTest {
protected:
    double Due() { return ctx->scheduler.NextDueSeconds(ctx->clock.timeScale); }
};

Routine WaitFrames() {
    for (;;) co_await NextFrame();
}

Routine WaitSeconds(double s) { co_await Wait(s); }

TEST_F(IdleDue, SleepsUntilTheNextDueWaitAndNeverThroughFramesOrTweens) {
    EXPECT_TRUE(std::isinf(Due())) << "nothing waits on time";
    ctx->scheduler.Delay(2.0, [] {});
    ctx->scheduler.Start(WaitSeconds(0.5));
    EXPECT_DOUBLE_EQ(Due(), 0.5);
    Frames(15);  // a quarter of a second of frames
    EXPECT_NEAR(Due(), 0.25, 1e-6);
    ctx->clock.timeScale = 0.5;  // scaled waits take twice as long in real time
    EXPECT_NEAR(Due(), 0.5, 1e-6);
    ctx->clock.timeScale = 0;  // frozen: only real-time waits can end
    EXPECT_TRUE(std::isinf(Due()));
    ctx->scheduler.Delay(3.0, [] {}, nullptr, true);
    EXPECT_DOUBLE_EQ(Due(), 3.0);
    ctx->clock.timeScale = 1;

    RoutineId frames = ctx->scheduler.Start(WaitFrames());
    EXPECT_EQ(Due(), 0) << "a routine waiting on frames needs every frame";
    ctx->scheduler.Stop(frames);
    Frames(1);
    EXPECT_GT(Due(), 0);

    Node* n = Root()->CreateChild("n");
    auto tween = ctx->tweens.LocalMoveX(n, 100, 1.0f);
    EXPECT_TRUE(ctx->tweens.AnyMoving(1.0));
    EXPECT_FALSE(ctx->tweens.AnyMoving(0.0)) << "a scaled tween under a frozen time scale does not move";
    tween->Pause();
    EXPECT_FALSE(ctx->tweens.AnyMoving(1.0));
}

}  // namespace
}  // namespace tf
