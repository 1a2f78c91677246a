#include "engine/scene/Widgets.h"
#include "progress/ProgressTestSupport.h"

namespace tf {
namespace {

using CoinCounter = test::ProgressTest;

// The coin counter over every screen is a button into the shop; a tap on it, as the pointer delivers
// it, opens the buy-coins popup with its own title.
TEST_F(CoinCounter, ATapOnTheCounterOpensTheBuyCoinsPopup) {
    Node* counter = ui->CoinObj()->Find("TotalCoinbg");
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(counter->ActiveInHierarchy());
    Seconds(0.5);
    Vec2 at = counter->CanvasRect().Center();
    ctx->input.QueuePointer(InputSystem::PointerAction::Down, at);
    Frames(1);
    ctx->input.QueuePointer(InputSystem::PointerAction::Up, at);
    Frames(1);
    EXPECT_EQ(Current(), UIScreens::CoinPopup);
    EXPECT_EQ(TextAt(UIScreens::CoinPopup, "Panel/Title"), "Get Coins");
}

}  // namespace
}  // namespace tf
