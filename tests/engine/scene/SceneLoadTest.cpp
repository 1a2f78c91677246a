/*
 * Checks loading a registered scene, both spread over frames and in one call. SetUp registers
 * "Main" with four build steps, and the tests watch progress, the swap of the old tree for the new
 * one, and what survives it.
 */
#include <gtest/gtest.h>

#include "support/TestContext.h"

namespace tf {
namespace {

class SceneLoading : public test::ContextTest {
protected:
    void SetUp() override {
        SceneDefinition def;
        // The index is captured by value because the steps run long after this loop has ended.
        // They create part0 to part3.
        for (int i = 0; i < 4; ++i)
            def.steps.push_back([i](Node& root) { root.CreateChild("part" + std::to_string(i)); });
        ctx->scenes.Register("Main", std::move(def));
    }
};

TEST_F(SceneLoading, ProgressClimbsToPointNineAndWaitsForActivation) {
    Node* keeper = Root()->CreateChild("keeper");
    ctx->scenes.DontDestroyOnLoad(keeper);
    Root()->CreateChild("loading-screen");
    auto load = ctx->scenes.LoadAsync("Main");
    ASSERT_TRUE(load);
    // Has to be cleared before the steps finish, or the new scene could take over without waiting.
    load->allowSceneActivation = false;
    float last = -1;
    // One frame for each of the four steps. Starting from -1 lets a first reading of any
    // non-negative progress pass.
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        EXPECT_GT(load->Progress(), last);
        last = load->Progress();
    }
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    Frames(10);
    EXPECT_FALSE(load->IsDone());
    EXPECT_NE(Root()->Find("loading-screen"), nullptr);  // the old scene is still up
    load->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(ctx->scenes.ActiveName(), "Main");
    EXPECT_EQ(Root()->Find("loading-screen"), nullptr);
    EXPECT_NE(Root()->Find("part3"), nullptr);
    EXPECT_TRUE(Root()->Find("part0")->ActiveInHierarchy());
    EXPECT_TRUE(keeper->ActiveInHierarchy());  // survives the load
    EXPECT_EQ(keeper->Parent(), ctx->scenes.Persistent());
}

TEST_F(SceneLoading, UnknownScenesAreRefused) {
    EXPECT_EQ(ctx->scenes.LoadAsync("Nowhere"), nullptr);
    EXPECT_FALSE(ctx->scenes.Load("Nowhere"));
    EXPECT_TRUE(ctx->scenes.Load("Main"));
    // No frame has run since Load, so the synchronous call must have carried out the build steps
    // itself.
    EXPECT_NE(Root()->Find("part2"), nullptr);
}

}  // namespace
}  // namespace tf
