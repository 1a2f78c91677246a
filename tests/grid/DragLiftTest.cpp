#include <gtest/gtest.h>

#include "grid/GamePlayTestSupport.h"

namespace tf::test {
namespace {

using DragLift = GridScreenTest;

// A held shape is drawn wholly above the finger, with room for a cell and a half between, whatever
// its height; the probe still decides where it lands.
TEST_F(DragLift, TheWholeShapeRidesAboveTheFinger) {
    Open(GameMode::classic);
    for (const char* name : {"Dot1", "Square2", "Square3", "Bar5V"}) {
        SetOnlySlot(0, name);
        Vec2 finger = SlotNode(0)->CanvasRect().Center();
        ctx->input.QueuePointer(InputSystem::PointerAction::Down, finger);
        Frames(1);
        Vec2 moved = finger + Vec2{0, 120};
        ctx->input.QueuePointer(InputSystem::PointerAction::Move, moved);
        Frames(1);
        Node* shape = game->TrayView()->ShapeIn(0);
        ASSERT_NE(shape, nullptr) << name;
        float lowest = 1e9f;
        for (const auto& cell : shape->Find("blocksContainer")->Children())
            if (cell->Name().rfind("cell_", 0) == 0) lowest = std::min(lowest, cell->CanvasRect().y);
        EXPECT_GE(lowest, moved.y + 1.4f * GamePlay::kCellPitch) << name << ": the shape covers the finger";
        Release(moved);
        Frames(30);
    }
}

// The drop still follows the probe: a vertical bar carried onto a column lands there.
TEST_F(DragLift, ATallShapeStillLandsWhereItsProbeIs) {
    Open(GameMode::classic);
    SetOnlySlot(0, "Bar5V");
    Drag(0, 5, 3);
    Frames(30);
    int filled = 0;
    for (int r = 3; r <= 7; ++r) filled += At(r, 3).isFilled ? 1 : 0;
    EXPECT_EQ(filled, 5);
}

}  // namespace
}  // namespace tf::test
