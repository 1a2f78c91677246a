/*
 * Feeds queued pointer and key events to the input system and checks what hit areas, buttons and
 * toggles make of them. Events take effect when frames run, so a test queues, steps, then reads a
 * log or a state. Areas are centred on their position: one of size 200 at the origin reaches 100
 * each way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/HitArea.h"
#include "engine/scene/Widgets.h"
#include "support/TestContext.h"

namespace tf {
namespace {

class Pointer : public test::ContextTest {
protected:
    // The callbacks hold the log by reference, so it must outlive any event sent to the area. The
    // tag is copied into each of them.
    HitArea* Area(const char* name, Vec2 pos, Vec2 size, std::vector<std::string>& log) {
        Node* n = Root()->CreateChild(name);
        n->sizeDelta = size;
        n->anchoredPosition = pos;
        auto* h = n->AddComponent<HitArea>();
        std::string tag = name;
        h->onDown = [&log, tag](const PointerEvent&) { log.push_back(tag + ":down"); };
        h->onUp = [&log, tag](const PointerEvent&) { log.push_back(tag + ":up"); };
        h->onClick = [&log, tag](const PointerEvent&) { log.push_back(tag + ":click"); };
        return h;
    }
    void Tap(Vec2 p) {
        // Press and release land in the same frame and are handled in the order they were queued.
        ctx->input.QueuePointer(InputSystem::PointerAction::Down, p);
        ctx->input.QueuePointer(InputSystem::PointerAction::Up, p);
        Frames(1);
    }
};

TEST_F(Pointer, TopmostActiveAreaGetsThePress) {
    std::vector<std::string> log;
    Area("under", {0, 0}, {200, 200}, log);
    // Same place, created later, so it lies on top of its sibling.
    HitArea* over = Area("over", {0, 0}, {100, 100}, log);
    Tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"over:down", "over:up", "over:click"}));
    log.clear();
    over->node().SetActive(false);
    Tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"under:down", "under:up", "under:click"}));
    log.clear();
    Tap({150, 150});  // outside both
    EXPECT_TRUE(log.empty());
}

TEST_F(Pointer, DragGoesToPressTargetAndIsNoClick) {
    std::vector<std::string> log;
    HitArea* shape = Area("shape", {0, 0}, {100, 100}, log);
    int drags = 0;
    bool began = false, ended = false;
    shape->onBeginDrag = [&](const PointerEvent&) { began = true; };
    shape->onDrag = [&](const PointerEvent&) { ++drags; };
    // Stores the flag rather than true, which checks that the event still counts as a drag when
    // the end is reported.
    shape->onEndDrag = [&](const PointerEvent& e) { ended = e.dragging; };
    ctx->input.QueuePointer(InputSystem::PointerAction::Down, {0, 0});
    Frames(1);
    // The pointer moves 40 units a frame up to 200. The area ends at 50, so from the second move
    // on it is outside, yet all five moves must reach the area that was pressed.
    for (int i = 1; i <= 5; ++i) {
        ctx->input.QueuePointer(InputSystem::PointerAction::Move, {0, i * 40.0f});
        Frames(1);
    }
    ctx->input.QueuePointer(InputSystem::PointerAction::Up, {0, 200});
    Frames(1);
    EXPECT_TRUE(began);
    EXPECT_EQ(drags, 5);
    EXPECT_TRUE(ended);
    EXPECT_EQ(log, (std::vector<std::string>{"shape:down", "shape:up"}));
}

TEST_F(Pointer, SecondPressWhileHeldIsIgnored) {
    std::vector<std::string> log;
    Area("a", {0, 0}, {100, 100}, log);
    ctx->input.QueuePointer(InputSystem::PointerAction::Down, {0, 0});
    ctx->input.QueuePointer(InputSystem::PointerAction::Down, {0, 0});
    ctx->input.QueuePointer(InputSystem::PointerAction::Up, {0, 0});
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up", "a:click"}));
}

TEST_F(Pointer, InputGateBlocksTouchesForItsTime) {
    std::vector<std::string> log;
    Area("a", {0, 0}, {100, 100}, log);
    Frames(1);
    // The first call is accepted and closes the gate for 0.5 s; the tap below falls in that time
    // and gets no callback at all.
    EXPECT_TRUE(ctx->input.AcceptGate(0.5));
    EXPECT_FALSE(ctx->input.AcceptGate(0.5));  // a press while closed does nothing
    Tap({0, 0});
    EXPECT_TRUE(log.empty());
    Frames(31);
    Tap({0, 0});
    // Down, up and click of a single tap.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(Pointer, ButtonClicksOnlyWhenInteractableAndGivesFeedback) {
    Node* n = Root()->CreateChild("btn");
    n->sizeDelta = {200, 88};
    auto* img = n->AddComponent<Image>("button");
    auto* b = n->AddComponent<Button>();
    int clicks = 0;
    b->clicked.Subscribe([&] { ++clicks; });
    ctx->input.QueuePointer(InputSystem::PointerAction::Down, {0, 0});
    // Gives the press effect time to settle, hence a near comparison. After release the scale and
    // colour must be back at exactly 1.
    Frames(10);
    EXPECT_NEAR(n->localScale.x, Button::kPressScale, 1e-4);
    EXPECT_LT(img->color.r, 1.0f);
    ctx->input.QueuePointer(InputSystem::PointerAction::Up, {0, 0});
    Frames(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(n->localScale.x, 1.0f);
    EXPECT_EQ(img->color.r, 1.0f);
    b->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, KeysArePolledForOneFrame) {
    ctx->input.QueueKey(Key::Back, true);
    bool seen = false;
    // Read inside an update because the down state is gone once the frame has ended, as the check
    // after Frames shows. GetKey stays true, since no release was queued.
    ctx->onUpdate.Subscribe([&](float) { seen = seen || ctx->input.GetKeyDown(Key::Back); });
    Frames(1);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(ctx->input.GetKeyDown(Key::Back));
    EXPECT_TRUE(ctx->input.GetKey(Key::Back));
    Key k;
    EXPECT_TRUE(KeyFromName("enter", k));
    EXPECT_EQ(k, Key::Enter);
    EXPECT_FALSE(KeyFromName("hyperspace", k));
}

TEST_F(Pointer, ToggleGroupKeepsOneOn) {
    // No call ties the toggles to the group; being children of its node is enough.
    Node* group = Root()->CreateChild("layout");
    group->AddComponent<ToggleGroup>();
    Toggle* t[3];
    for (int i = 0; i < 3; ++i) {
        Node* n = group->CreateChild("T" + std::to_string(i));
        n->sizeDelta = {80, 80};
        // Toggles 80 wide at a spacing of 100 do not touch, so a tap at x = 200 hits the third
        // alone.
        n->anchoredPosition = {i * 100.0f, 0};
        t[i] = n->AddComponent<Toggle>();
    }
    t[0]->SetIsOn(true);
    int changes = 0;
    // Counts only changes to on.
    t[2]->onValueChanged.Subscribe([&](bool on) { changes += on ? 1 : 0; });
    Tap({200, 0});
    EXPECT_TRUE(t[2]->IsOn());
    EXPECT_FALSE(t[0]->IsOn());
    EXPECT_EQ(changes, 1);
    Tap({200, 0});  // switching the only-on toggle off is refused in a group
    EXPECT_TRUE(t[2]->IsOn());
}

}  // namespace
}  // namespace tf
