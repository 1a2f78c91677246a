/*
 * Checks that tweens move node, text and image values to their targets over time and end exactly
 * on them. A test creates a tween through the context's tweens, sets options on the returned
 * handle, advances frames of 1/60 s, and compares the property with a value worked out by hand.
 * Creating a tween changes nothing yet; progress comes with the frames, and a finished or orphaned
 * tween drops out of the count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "support/TestContext.h"

namespace tf {
namespace {

class Tweens : public test::ContextTest {
protected:
    Node* Target() { return Root()->CreateChild("target"); }
};

TEST_F(Tweens, DefaultEaseIsOutExpoAndLandsExactly) {
    Node* n = Target();
    n->anchoredPosition = {0, 0};
    ctx->tweens.LocalMoveX(n, 100, 1.0f);
    Frames(6);  // t = 0.1
    // At t = 0.1 the ease is 1 - 2^(-10 * 0.1) = 0.5, so x should be near 50.
    float expected = 100 * (1 - std::pow(2.0f, -1.0f));
    EXPECT_NEAR(n->LocalPosition().x, expected, 0.01);
    Frames(54);
    EXPECT_EQ(n->LocalPosition().x, 100.0f);  // exact, not 99.9
    EXPECT_EQ(ctx->tweens.Count(), 0u);
}

TEST_F(Tweens, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Covers the enumerators from 0 to OutElastic, so an ease added after that one would go
    // untested. The comparison is exact: the plain out-expo formula gives 1 - 2^-10, about 0.999,
    // at t = 1 and would fail.
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
}

TEST_F(Tweens, BeginOnNextFrameAndHonourDelay) {
    Node* n = Target();
    ctx->tweens.Scale(n, 2.0f, 0.5f)->SetDelay(0.25f).SetEase(Ease::Linear);
    EXPECT_EQ(n->localScale.x, 1.0f);
    Frames(15);  // delay elapsed exactly, no progress yet
    EXPECT_NEAR(n->localScale.x, 1.0f, 1e-4);
    // These 15 frames are 0.25 s of a 0.5 s linear tween, so the scale is halfway from 1 to 2.
    Frames(15);
    EXPECT_NEAR(n->localScale.x, 1.5f, 1e-3);
    Frames(15);
    EXPECT_EQ(n->localScale.x, 2.0f);
}

TEST_F(Tweens, FromModeAndYoyoLoops) {
    Node* n = Target();
    n->groupAlpha = 1;
    ctx->tweens.GroupAlpha(n, 0.0f, 0.2f)->From();
    Frames(1);
    // From() makes the alpha run from 0 up to its current 1. One frame is 1/12 of the duration and
    // the default ease gives about 0.44 there; running the usual way, from 1 to 0, would give
    // about 0.56.
    EXPECT_LT(n->groupAlpha, 0.5f);
    Frames(20);
    EXPECT_EQ(n->groupAlpha, 1.0f);

    Node* m = Target();
    int done = 0;
    ctx->tweens.Scale(m, 2.0f, 0.5f)->SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    // Each loop takes 30 frames: up to 2, then back to 1. Completion fires once for the whole
    // tween, not once per loop.
    Frames(30);
    EXPECT_NEAR(m->localScale.x, 2.0f, 1e-3);
    Frames(30);
    EXPECT_EQ(m->localScale.x, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(Tweens, PauseResumeKillAndCallbacks) {
    Node* n = Target();
    int done = 0;
    auto t = ctx->tweens.LocalMoveY(n, 50, 1.0f);
    t->SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Frames(30);
    float mid = n->LocalPosition().y;
    t->Pause();
    Frames(30);
    EXPECT_EQ(n->LocalPosition().y, mid);
    t->Play();
    Frames(30);
    EXPECT_EQ(n->LocalPosition().y, 50.0f);
    EXPECT_EQ(done, 1);

    auto k = ctx->tweens.LocalMoveY(n, 0, 1.0f);
    k->OnComplete([&] { ++done; });
    Frames(5);
    // Passing true finishes the tween on the way out: y jumps to 0 and the callback runs. KillAll
    // below drops its tween without either, so done stays at 2.
    EXPECT_EQ(ctx->tweens.KillTarget(n, true), 1);
    EXPECT_EQ(n->LocalPosition().y, 0.0f);
    EXPECT_EQ(done, 2);
    ctx->tweens.LocalMoveY(n, 10, 1.0f)->OnComplete([&] { ++done; });
    ctx->tweens.KillAll();
    Frames(80);
    EXPECT_EQ(done, 2);
}

TEST_F(Tweens, DestroyedTargetStopsTheTween) {
    Node* n = Target();
    int done = 0;
    ctx->tweens.Scale(n, 3.0f, 1.0f)->OnComplete([&] { ++done; });
    Frames(2);
    n->Destroy();
    // 80 frames exceed the 60 the tween needed, so a late completion would have shown up.
    Frames(80);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(ctx->tweens.Count(), 0u);
}

TEST_F(Tweens, TimeScaleZeroFreezesScaledTweensNotUnscaled) {
    Node* a = Target();
    Node* b = Target();
    ctx->clock.timeScale = 0;
    ctx->tweens.Scale(a, 2.0f, 0.2f);
    ctx->tweens.Scale(b, 2.0f, 0.2f)->SetUnscaled();
    Frames(20);
    EXPECT_EQ(a->localScale.x, 1.0f);
    EXPECT_EQ(b->localScale.x, 2.0f);
}

TEST_F(Tweens, NumberColourAndFloat) {
    Node* n = Target();
    auto* text = n->AddComponent<Text>("0");
    auto* img = n->AddComponent<Image>();
    ctx->tweens.Number(text, 5, 120, 0.5f)->SetDelay(0.1f);
    ctx->tweens.Colour(img, Color(1, 0, 0, 0.5f), 0.3f);
    float last = -1;
    ctx->tweens.Float(nullptr, 555, 0, 1.0f, [&](float v) { last = v; })->SetEase(Ease::Linear);
    Frames(3);
    EXPECT_EQ(text->text, "0");  // still in its delay
    // By frame 43 the number has passed its 6 frames of delay and 30 of counting, the colour its
    // 18 frames, and the float is at 555 * 17/60, about 157.
    Frames(40);
    EXPECT_EQ(text->text, "120");
    EXPECT_EQ(img->color, Color(1, 0, 0, 0.5f));
    EXPECT_NEAR(last, 555 * (1 - 43 / 60.0f), 0.5f);
    Frames(20);
    EXPECT_EQ(last, 0.0f);
}

}  // namespace
}  // namespace tf
