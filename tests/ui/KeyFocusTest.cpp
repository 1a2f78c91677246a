/*
 * Drives keyboard focus through queued key and pointer input, on a small popup with a known layout
 * and on the main screen's mode list. Each step runs frames so the input is handled, then asks
 * KeyFocus which button is focused. Click counters tell whether Enter reached the focused button.
 */
#include <fstream>

#include "engine/scene/Widgets.h"
#include "shell/ShellTestSupport.h"
#include "ui/KeyFocus.h"

namespace tf {
namespace {

// A popup of three buttons, two side by side over one: the arrows walk between them.
class KeyFocusTest : public test::ShellTest {
  protected:
    // The popup's layout is written to the stub folder before the main scene starts. "Off" is
    // inactive and sits between the two rows, so a walk that failed to skip it would stop there on
    // the way from A or B down to C.
    void SetUp() override {
        ShellTest::SetUp();
        std::ofstream(StubFolder() / (ScreenPath(UIScreens::MoreGamesPopup) + ".json")) << R"({"name": "Keys",
          "components": [{"type": "StubScreen"}], "children": [{"name": "Panel", "size": [600, 600], "children": [
            {"name": "A", "size": [200, 100], "pos": [-150, 150], "components": [{"type": "Button", "action": "A"}]},
            {"name": "B", "size": [200, 100], "pos": [150, 150], "components": [{"type": "Button", "action": "B"}]},
            {"name": "C", "size": [500, 100], "pos": [0, -150], "components": [{"type": "Button", "action": "C"}]},
            {"name": "Off", "active": false, "size": [200, 100], "pos": [0, 0], "components": [{"type": "Button"}]}
          ]}]})";
        StartMain();
    }
    // The release gets a frame of its own, so a repeated key, such as Right twice in a row,
    // arrives as a new press. This method hides the type of the same name, hence tf::Key; before
    // "::" lookup ignores functions, so Key::Down still works.
    void Key(tf::Key k) {
        ctx->input.QueueKey(k, true);
        Frames(1);
        ctx->input.QueueKey(k, false);
        Frames(1);
    }
    // An empty name means that nothing is focused.
    std::string FocusedName() {
        Button* b = KeyFocus::Of(*ui).Focused();
        return b ? b->nodePtr()->Name() : "";
    }
    Node* RingNode() { return ui->node().Find("KeyFocusRing"); }
    // A button that was never clicked has no entry yet; operator[] adds it as 0.
    int Clicks(const char* name) { return clicks[name]; }
    void OpenPopup() {
        ui->PushPopup(UIScreens::MoreGamesPopup);
        Seconds(0.3);
        for (const char* n : {"A", "B", "C"})
            ButtonAt(UIScreens::MoreGamesPopup, std::string("Panel/") + n)->clicked.Subscribe([this, n] {
                ++clicks[n];
            });
    }
    std::map<std::string, int> clicks;
};

TEST_F(KeyFocusTest, ArrowsMoveAVisibleFocusAndEnterPresses) {
    OpenPopup();
    EXPECT_EQ(FocusedName(), "");
    Key(Key::Down);  // the first arrow shows the focus on the top-left button
    EXPECT_EQ(FocusedName(), "A");
    ASSERT_NE(RingNode(), nullptr);
    EXPECT_TRUE(RingNode()->ActiveInHierarchy());
    Rect a = ButtonAt(UIScreens::MoreGamesPopup, "Panel/A")->nodePtr()->CanvasRect();
    Rect ring = RingNode()->CanvasRect();
    EXPECT_NEAR(ring.Center().x, a.Center().x, 0.5f);
    EXPECT_GT(ring.w, a.w);
    // Right from B and Left from A stay put, as there is no wrapping. C lies midway below A and B,
    // so Up from C is a tie, and A is expected even though the walk came down from B.
    const struct {
        tf::Key key;
        const char* then;
    } walk[] = {{Key::Right, "B"}, {Key::Right, "B"}, {Key::Down, "C"},
                {Key::Up, "A"},    {Key::Left, "A"},  {Key::Down, "C"}};
    for (const auto& step : walk) {
        Key(step.key);
        EXPECT_EQ(FocusedName(), step.then) << KeyName(step.key);
    }
    Key(Key::Enter);
    EXPECT_EQ(Clicks("C"), 1);
    EXPECT_EQ(Clicks("A") + Clicks("B"), 0);
}

TEST_F(KeyFocusTest, APointerPressHidesTheFocus) {
    OpenPopup();
    Key(Key::Down);
    ASSERT_EQ(FocusedName(), "A");
    // x = 340 is beyond the panel's half width of 300, so the press lands beside the buttons and
    // any click counted later would come from Enter.
    ctx->input.QueuePointer(InputSystem::PointerAction::Down, {340, -600});
    Frames(1);
    ctx->input.QueuePointer(InputSystem::PointerAction::Up, {340, -600});
    Frames(1);
    EXPECT_EQ(FocusedName(), "");
    EXPECT_FALSE(RingNode()->ActiveInHierarchy());
    Key(Key::Enter);
    EXPECT_EQ(Clicks("A"), 0);
}

TEST_F(KeyFocusTest, TheModeListIsWalkedAndOpenedWithKeys) {
    EXPECT_EQ(Current(), UIScreens::MainScreenUI);
    Key(Key::Down);
    std::string first = FocusedName();
    EXPECT_FALSE(first.empty());
    // The first Down may land on any entry, so up to three more are allowed to reach "timer"; the
    // message names the start if that fails.
    for (int i = 0; i < 3 && FocusedName() != "timer"; ++i) Key(Key::Down);
    ASSERT_EQ(FocusedName(), "timer") << "started at " << first;
    Key(Key::Enter);
    EXPECT_NE(Current(), UIScreens::MainScreenUI);
}

}  // namespace
}  // namespace tf
