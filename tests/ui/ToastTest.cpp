/*
 * Checks the toast's life on a frame-by-frame clock: slide in, hold, fade out, then the next
 * notice in the queue. Waits are built from the toast's own timing constants, so the tests follow
 * when those change. Other tests cover stacking, pointer input passing through, and running while
 * game time stands still.
 */
#include <gtest/gtest.h>

#include "engine/scene/HitArea.h"
#include "engine/scene/Text.h"
#include "support/TestContext.h"
#include "ui/Toast.h"

namespace tf {
namespace {

class ToastTest : public test::ContextTest {
  protected:
    // Frames of 1/60 s until `seconds` of unscaled time have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    // Toast::Find() is null until the first Show, so call this and Label() only after one.
    Node* Panel() { return Toast::Find()->node().Find("Panel"); }
    std::string Label() { return Panel()->Find("Label")->GetComponent<Text>()->text; }
};

TEST_F(ToastTest, NoticesQueueAndEachStaysForItsTime) {
    EXPECT_EQ(Toast::Find(), nullptr);
    Toast::Show("first", 1.0f);
    Toast::Show("second", 0.5f);
    Toast::Show("second");  // already waiting: says nothing new
    Toast* toast = Toast::Find();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Showing(), "first");
    EXPECT_EQ(toast->Waiting(), 1u);
    EXPECT_TRUE(Panel()->ActiveInHierarchy());
    EXPECT_EQ(Label(), "first");

    // Halfway through the 1 s hold: the slide in is over and the fade out has not begun, so both
    // alphas must be exactly 1.
    Seconds(Toast::kInSeconds + 0.5f);
    EXPECT_EQ(toast->Showing(), "first");
    EXPECT_FLOAT_EQ(toast->Visibility(), 1.0f);
    EXPECT_FLOAT_EQ(Panel()->groupAlpha, 1.0f);

    // Its 1 s hold and the fade out end; the next one takes its place.
    Seconds(0.5f + Toast::kOutSeconds + 2.0f / 60);
    EXPECT_EQ(toast->Showing(), "second");
    EXPECT_EQ(toast->Waiting(), 0u);
    EXPECT_EQ(Label(), "second");

    // The whole life of "second" with its 0.5 s hold. The two extra frames absorb rounding to
    // whole frames and the step that ends the notice.
    Seconds(Toast::kInSeconds + 0.5f + Toast::kOutSeconds + 2.0f / 60);
    EXPECT_EQ(toast->Showing(), "");
    EXPECT_FALSE(Panel()->ActiveInHierarchy());

    // A hostile duration falls back to the default instead of never ending.
    Toast::Show("again", std::numeric_limits<float>::infinity());
    Seconds(Toast::kInSeconds + Toast::kDefaultSeconds + Toast::kOutSeconds + 2.0f / 60);
    EXPECT_EQ(toast->Showing(), "");
}

TEST_F(ToastTest, SlidesInFromItsEdgeAndFadesOut) {
    Toast::Show("hello", 1.0f);
    Toast* toast = Toast::Find();
    Node* panel = Panel();
    // Read before any frame runs, while the panel is still at its starting place and fully
    // transparent.
    float startY = panel->anchoredPosition.y;
    EXPECT_FLOAT_EQ(panel->groupAlpha, 0.0f);
    // Three frames are 0.05 s, which has to fall inside the slide in for the alpha to be partial.
    Frames(3);
    EXPECT_GT(panel->groupAlpha, 0.0f);
    EXPECT_LT(panel->groupAlpha, 1.0f);
    Seconds(Toast::kInSeconds);
    // Near the top edge: it came down from above and sits in the upper part of the canvas.
    EXPECT_LT(panel->anchoredPosition.y, startY);
    EXPECT_GT(panel->CanvasPosition().y, ctx->canvas.size.y / 4);
    // The three frames above put the toast 0.05 s into its hold, so this wait ends 0.05 s past the
    // middle of the fade out. A fade of 0.1 s or less would already be over.
    Seconds(1.0f + Toast::kOutSeconds / 2);
    EXPECT_GT(toast->Visibility(), 0.0f);
    EXPECT_LT(toast->Visibility(), 1.0f);
}

TEST_F(ToastTest, DrawsOverTheSceneButNeverTakesThePointer) {
    Node* button = Root()->CreateChild("under");
    button->sizeDelta = {720, 1280};
    int clicks = 0;
    button->AddComponent<HitArea>()->onClick = [&](const PointerEvent&) { ++clicks; };
    // Added before the toast exists, so the toast must come after it to be the last child.
    ctx->scenes.Persistent()->CreateChild("later overlay");
    Toast::Show("over everything", 5.0f);
    Seconds(0.5f);
    Node* toastNode = &Toast::Find()->node();
    EXPECT_EQ(toastNode->Parent(), ctx->scenes.Persistent());
    EXPECT_EQ(toastNode, ctx->scenes.Persistent()->Children().back().get());
    std::vector<HitArea*> areas;
    toastNode->GetComponentsInChildren<HitArea>(areas, true);
    EXPECT_TRUE(areas.empty());

    Vec2 onToast = Panel()->CanvasPosition();
    // The button fills the 720 x 1280 canvas, so a press on the panel is also over the button; the
    // click has to reach it through the toast.
    ctx->input.QueuePointer(InputSystem::PointerAction::Down, onToast);
    ctx->input.QueuePointer(InputSystem::PointerAction::Up, onToast);
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ToastTest, RunsWhileGameTimeIsFrozen) {
    // Frames still pass real time to Tick; only scaled time stops, so a toast that ran on scaled
    // time would never leave.
    ctx->clock.timeScale = 0;
    Toast::Show("paused", 0.5f);
    Seconds(Toast::kInSeconds + 0.5f + Toast::kOutSeconds + 2.0f / 60);
    EXPECT_EQ(Toast::Find()->Showing(), "");
}

}  // namespace
}  // namespace tf
