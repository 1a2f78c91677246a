/*
 * Pins down on which frame a coroutine resumes and what cancels it. Each test starts routines on
 * the context's scheduler, advances the clock with Frames() or Tick(), and reads the marks the
 * routines left, each stamped with the frame number at that moment. The pacing tests cover waits,
 * nesting, time scale and long frames; the owner tests cover routines tied to a node that is
 * destroyed or deactivated. Routines hold the log by reference, so it has to outlive every frame
 * that may resume them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/TestContext.h"

namespace tf {
namespace {

using test::ContextTest;

// Keeps the label pointers without copying the text, so Mark should be given string literals.
struct Log {
    std::vector<std::pair<const char*, uint64_t>> marks;
    Context* ctx;
    void Mark(const char* what) { marks.push_back({what, ctx->clock.frame}); }
};

// Leaves repeats + 2 marks when it runs to the end. The last tick and the end mark share a frame,
// since nothing suspends between them.
Routine Waits(Log& log, double seconds, int repeats) {
    log.Mark("start");
    for (int i = 0; i < repeats; ++i) {
        co_await Wait(seconds);
        log.Mark("tick");
    }
    log.Mark("end");
}

class RoutinePacing : public ContextTest {};

TEST_F(RoutinePacing, StartRunsAtOnceUpToFirstWait) {
    Log log{{}, ctx.get()};
    ctx->scheduler.Start(Waits(log, 1.0, 1));
    ASSERT_EQ(log.marks.size(), 1u);
    EXPECT_STREQ(log.marks[0].first, "start");
    EXPECT_EQ(log.marks[0].second, 0u);
}

// A frame lasts 1/60 s, so 0.02 s is not reached after one frame (0.0167) but is after two
// (0.0333). A wait of 0 still suspends until frame 1.
TEST_F(RoutinePacing, WaitEndsOnFirstFrameItsTimeIsReached) {
    struct Case {
        double seconds;
        uint64_t frame;  // first resume, started before frame 1
    } cases[] = {{0.01, 1}, {0.001, 1}, {1.0 / 60.0, 1}, {0.02, 2}, {0.5, 30}, {1.0, 60}, {0.0, 1}};
    for (auto c : cases) {
        // A new context puts the frame counter back to 0, which the expected frame numbers count
        // from.
        ctx = std::make_unique<Context>();
        Log log{{}, ctx.get()};
        ctx->scheduler.Start(Waits(log, c.seconds, 1));
        Frames(70);
        ASSERT_GE(log.marks.size(), 2u) << c.seconds;
        EXPECT_EQ(log.marks[1].second, c.frame) << "wait " << c.seconds;
    }
}

TEST_F(RoutinePacing, OneResumePerFrameAndNoCarryOver) {
    // 0.01 s per step at 60 fps is one step per frame: leftover time is dropped, not used twice.
    Log log{{}, ctx.get()};
    ctx->scheduler.Start(Waits(log, 0.01, 5));
    Frames(5);
    // One start, five ticks and one end make 7; tick i sits at index i and falls on frame i.
    ASSERT_EQ(log.marks.size(), 7u);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(log.marks[i].second, static_cast<uint64_t>(i));
    EXPECT_EQ(log.marks[6].second, 5u);
}

TEST_F(RoutinePacing, BigFrameStillResumesOnce) {
    Log log{{}, ctx.get()};
    ctx->scheduler.Start(Waits(log, 0.01, 3));
    ctx->Tick(0.09);  // one long frame: one step, not three
    EXPECT_EQ(log.marks.size(), 2u);
}

// Its wait of 0.05 s is three frames at 60 fps, which is why the test below runs Frames(3) before
// looking for the end.
Routine Child(Log& log) {
    log.Mark("child-start");
    co_await Wait(0.05);
    log.Mark("child-end");
}

Routine Parent(Log& log) {
    log.Mark("parent-start");
    co_await Child(log);
    log.Mark("parent-after");
    co_await NextFrame();
    log.Mark("parent-end");
}

TEST_F(RoutinePacing, AwaitingARoutineRunsItToCompletion) {
    Log log{{}, ctx.get()};
    ctx->scheduler.Start(Parent(log));
    ASSERT_EQ(log.marks.size(), 2u);  // parent-start, child-start, at once
    Frames(3);
    ASSERT_EQ(log.marks.size(), 4u);
    EXPECT_STREQ(log.marks[2].first, "child-end");
    EXPECT_STREQ(log.marks[3].first, "parent-after");
    EXPECT_EQ(log.marks[3].second, log.marks[2].second);  // continues in the same frame
    Frames(1);
    ASSERT_EQ(log.marks.size(), 5u);
    EXPECT_EQ(log.marks[4].second, log.marks[3].second + 1);
}

Routine Immediate(Log& log) {
    log.Mark("imm");
    // Without a co_ keyword in the body this would be an ordinary function and not a coroutine.
    co_return;
}
Routine AwaitsImmediate(Log& log) {
    co_await Immediate(log);
    log.Mark("after");
}

TEST_F(RoutinePacing, AwaitingAnInstantRoutineDoesNotSuspend) {
    Log log{{}, ctx.get()};
    ctx->scheduler.Start(AwaitsImmediate(log));
    // No frame has run, so both marks come from inside Start, and the finished routine is no
    // longer counted.
    EXPECT_EQ(log.marks.size(), 2u);
    EXPECT_EQ(ctx->scheduler.Count(), 0u);
}

// Never finishes by itself, so its marks stop growing only when something cancels it. It adds one
// mark per frame, beginning with the first frame after Start.
Routine Forever(Log& log) {
    for (;;) {
        co_await NextFrame();
        log.Mark("frame");
    }
}

class RoutineOwner : public ContextTest {};

TEST_F(RoutineOwner, DestroyedOwnerNeverResumes) {
    Log log{{}, ctx.get()};
    Node* owner = Root()->CreateChild("owner");
    ctx->scheduler.Start(Forever(log), owner);
    Frames(2);
    EXPECT_EQ(log.marks.size(), 2u);
    owner->Destroy();
    Frames(3);
    EXPECT_EQ(log.marks.size(), 2u);
    EXPECT_EQ(ctx->scheduler.Count(), 0u);
}

TEST_F(RoutineOwner, DeactivatedOwnerCancelsEvenIfReactivated) {
    Log log{{}, ctx.get()};
    Node* parent = Root()->CreateChild("parent");
    Node* owner = parent->CreateChild("owner");
    ctx->scheduler.Start(Forever(log), owner);
    Frames(1);
    // No frame runs between the two calls, so checking at the next step whether the owner is
    // active would miss the change. Switching off the parent must cancel too, as the owner itself
    // is never touched.
    parent->SetActive(false);
    parent->SetActive(true);
    Frames(3);
    EXPECT_EQ(log.marks.size(), 1u);
}

TEST_F(RoutineOwner, InactiveOwnerDoesNotStart) {
    Log log{{}, ctx.get()};
    Node* owner = Root()->CreateChild("owner");
    owner->SetActive(false);
    // A refused start returns an id that converts to false, and the routine body does not run.
    EXPECT_FALSE(ctx->scheduler.Start(Forever(log), owner));
}

Routine DestroysOwnOwner(Node* owner, Log& log) {
    co_await NextFrame();
    // The routine is executing while its owner goes away, so its coroutine frame has to stay alive
    // until the next co_await. Cancellation takes hold there, and the last mark is not reached.
    owner->Destroy();
    log.Mark("same-frame-continues");
    co_await NextFrame();
    log.Mark("never");
}

TEST_F(RoutineOwner, RoutineMayDestroyItsOwnerMidStep) {
    Log log{{}, ctx.get()};
    Node* owner = Root()->CreateChild("owner");
    ctx->scheduler.Start(DestroysOwnOwner(owner, log), owner);
    Frames(4);
    ASSERT_EQ(log.marks.size(), 1u);
    EXPECT_STREQ(log.marks[0].first, "same-frame-continues");
}

TEST_F(RoutineOwner, StopCancelsAndDelayedCallFires) {
    Log log{{}, ctx.get()};
    auto id = ctx->scheduler.Start(Forever(log));
    int fired = 0;
    ctx->scheduler.Delay(0.5, [&] { ++fired; });
    Frames(1);
    ctx->scheduler.Stop(id);
    // The delayed call is due after 30 frames, well within these 41, and stopping the other
    // routine must not affect it.
    Frames(40);
    EXPECT_EQ(log.marks.size(), 1u);
    EXPECT_EQ(fired, 1);
}

Routine Scaled(Log& log) {
    co_await Wait(0.1);
    log.Mark("scaled");
}
Routine Real(Log& log) {
    co_await WaitRealtime(0.1);
    log.Mark("real");
}

TEST_F(RoutinePacing, TimeScaleZeroFreezesScaledWaitsOnly) {
    Log log{{}, ctx.get()};
    ctx->clock.timeScale = 0;
    ctx->scheduler.Start(Scaled(log));
    ctx->scheduler.Start(Real(log));
    Frames(30);
    ASSERT_EQ(log.marks.size(), 1u);
    EXPECT_STREQ(log.marks[0].first, "real");
    ctx->clock.timeScale = 1;
    // Six frames add up to 0.1 s exactly; the seventh leaves room for rounding.
    Frames(7);
    EXPECT_EQ(log.marks.size(), 2u);
}

Routine UntilFlag(bool& flag, Log& log) {
    // The flag is captured by reference and tested again on later frames, so the caller's variable
    // must outlive the wait.
    co_await WaitUntil([&flag] { return flag; });
    log.Mark("until");
    co_await EndOfFrame();
    log.Mark("eof");
}

TEST_F(RoutinePacing, WaitUntilAndEndOfFrame) {
    Log log{{}, ctx.get()};
    bool flag = false;
    ctx->scheduler.Start(UntilFlag(flag, log));
    Frames(3);
    EXPECT_TRUE(log.marks.empty());
    flag = true;
    Frames(1);
    ASSERT_EQ(log.marks.size(), 2u);
    EXPECT_EQ(log.marks[0].second, log.marks[1].second);  // end of the same frame
}

TEST_F(RoutinePacing, StalledFrameIsCapped) {
    Log log{{}, ctx.get()};
    ctx->scheduler.Start(Waits(log, 0.5, 1));
    ctx->Tick(30.0);  // a suspended laptop
    EXPECT_NEAR(ctx->clock.time, ctx->clock.maxDelta, 1e-9);
    // Only the start mark is there, so the capped step must be shorter than the 0.5 s wait.
    EXPECT_EQ(log.marks.size(), 1u);
}

}  // namespace
}  // namespace tf
