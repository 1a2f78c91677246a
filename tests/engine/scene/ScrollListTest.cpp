/*
 * Drives a ScrollList with queued pointer and wheel input and with direct calls, then checks its
 * offset and which row buttons were clicked. The view is centred on the origin, so it spans y from
 * 150 down to -150, and at offset 0 row 0 covers 150 to 50. A growing offset moves the rows up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/HitArea.h"
#include "engine/scene/ScrollList.h"
#include "engine/scene/Widgets.h"
#include "support/TestContext.h"

namespace tf {
namespace {

// A 400 x 300 list of ten 100-unit rows, each a button recording its clicks.
class ScrollListTest : public test::ContextTest {
protected:
    void SetUp() override {
        Node* view = Root()->CreateChild("List");
        view->SetSize({400, 300});
        list = view->AddComponent<ScrollList>();
        list->spacing = 0;
        list->padding = 0;
        Node* content = view->CreateChild("Content");
        for (int i = 0; i < 10; ++i) {
            Node* row = content->CreateChild("Row" + std::to_string(i));
            row->SetSize({400, 100});
            auto* b = row->AddComponent<Button>();
            // The row index is captured by value, and the fixture is passed as the subscription's
            // owner.
            b->clicked.Subscribe([this, i] { clicks.push_back(i); }, this);
        }
        list->Layout();
        Frames(1);
    }
    // Gives each event its own frame, so down, moves and up are handled in turn. With zero steps
    // the loop is skipped and nothing is divided by zero.
    void Press(Vec2 from, Vec2 to, int steps = 6) {
        using A = InputSystem::PointerAction;
        ctx->input.QueuePointer(A::Down, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            ctx->input.QueuePointer(A::Move, from + (to - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        ctx->input.QueuePointer(A::Up, to);
        Frames(1);
    }
    ScrollList* list = nullptr;
    std::vector<int> clicks;
};

TEST_F(ScrollListTest, ATapClicksTheRowUnderIt) {
    Press({0, 100}, {0, 100}, 0);
    EXPECT_EQ(clicks, std::vector<int>{0});
    Press({0, 95}, {0, 104}, 3);  // 9 units: still a tap
    EXPECT_EQ(clicks, (std::vector<int>{0, 0}));
}

TEST_F(ScrollListTest, ADragOverARowScrollsAndClicksNothing) {
    // Starts on row 2 and moves up 250 units. The offset must match the whole distance, with
    // nothing lost to the tap threshold.
    Press({0, -100}, {0, 150});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FLOAT_EQ(list->Offset(), 250);
    // y = 100 is 50 below the view's top, so it meets the content at 50 + 250 = 300, where row 3
    // begins.
    Press({0, 100}, {0, 100}, 0);
    EXPECT_EQ(clicks, std::vector<int>{3}) << "the rows moved up by 250";
}

TEST_F(ScrollListTest, OffsetStaysWithinTheContent) {
    list->ScrollBy(5000);
    // Ten rows of 100 less the 300 visible leave 700 to scroll.
    EXPECT_FLOAT_EQ(list->Offset(), 700);
    list->ScrollBy(-9000);
    EXPECT_FLOAT_EQ(list->Offset(), 0);
}

TEST_F(ScrollListTest, RowsOutsideTheViewCannotBeTouched) {
    // Row 3 sits just below the view: a press there reaches nothing.
    EXPECT_EQ(InputSystem::HitTest({Root()}, {0, -200}), nullptr);
    Press({0, -200}, {0, -200}, 0);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollListTest, WheelAndScrollIntoView) {
    ctx->input.QueueWheel({0, 0}, 2);
    Frames(1);
    EXPECT_FLOAT_EQ(list->Offset(), 2 * list->wheelStep);
    list->ScrollTo(0);
    // Row 6 spans 600 to 700 in the content, so its bottom fits at 700 - 300 = 400. Row 1 then
    // lies above the view and is brought to its top, at offset 100.
    list->ScrollIntoView(list->Content()->Find("Row6"));
    EXPECT_FLOAT_EQ(list->Offset(), 400) << "row 6's bottom at the view's bottom";
    list->ScrollIntoView(list->Content()->Find("Row1"));
    EXPECT_FLOAT_EQ(list->Offset(), 100);
}

}  // namespace
}  // namespace tf
