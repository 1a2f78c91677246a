/*
 * Plays the classic game by keyboard alone: Tab picks up a shape from the tray, the arrows move
 * its target cell, Enter tries to place it and the back key returns it. Each test first empties
 * the tray and sets its own shapes, so that the order in which Tab visits the slots is known.
 * KeyboardCell and the preview list show the state between keys.
 */
#include <gtest/gtest.h>

#include "grid/GamePlayTestSupport.h"
#include "grid/GridModule.h"

namespace tf::test {
namespace {

class KeyboardPlay : public GridScreenTest {
  protected:
    void SetUp() override {
        GridScreenTest::SetUp();
        Open(GameMode::classic);
        ui->PushScreen(UIScreens::GamePlayUI);
        Frames(2);
    }
    // Down and up each get their own frame, so two calls in a row with the same key count as two
    // strokes.
    void Press(tf::Key k) {
        ctx->input.QueueKey(k, true);
        Frames(1);
        ctx->input.QueueKey(k, false);
        Frames(1);
    }
};

TEST_F(KeyboardPlay, TabPicksArrowsMoveWithThePreviewAndEnterPlaces) {
    for (int i = 0; i < 3; ++i) Tray().RemoveSlotShape(i);
    SetSlot(0, "Dot1");
    SetSlot(2, "Bar2H");
    Press(Key::Tab);
    EXPECT_EQ(game->KeyboardCell(), (GamePlay::Cell{4, 4}));
    EXPECT_EQ(game->hintColorBlocks, (std::vector<GamePlay::Cell>{{4, 4}})) << "the preview follows the keys";
    Press(Key::Tab);  // the next filled slot: the bar
    // From (4, 4), two steps up bring the row to 2 and one step right brings the column to 5.
    Press(Key::Up);
    Press(Key::Up);
    Press(Key::Right);
    EXPECT_EQ(game->KeyboardCell(), (GamePlay::Cell{2, 5}));
    EXPECT_EQ(game->hintColorBlocks.size(), 2u);
    Press(Key::Enter);
    Seconds(1);
    int filled = FilledCount();
    EXPECT_EQ(filled, 2);
    EXPECT_TRUE(At(2, 5).isFilled);
    EXPECT_FALSE(Tray().Slot(2).has_value()) << "the placed shape left its slot";
    EXPECT_TRUE(Tray().Slot(0).has_value());
    EXPECT_EQ(ScoreText(), "20");
}

TEST_F(KeyboardPlay, EnterOverAFilledCellKeepsTheShapeAndEscapePutsItBackThenPauses) {
    for (int i = 0; i < 3; ++i) Tray().RemoveSlotShape(i);
    SetSlot(1, "Dot1");
    // This is the cell where the keyboard starts, so Enter meets a filled cell without any arrow
    // key.
    Fill({{4, 4}});
    Press(Key::Tab);
    Press(Key::Enter);
    Seconds(0.5);
    EXPECT_TRUE(Tray().Slot(1).has_value()) << "no placement over a filled cell";
    EXPECT_EQ(game->KeyboardCell(), (GamePlay::Cell{4, 4}));
    // Escape reaches the game through its module's back key: first it puts the shape back (handled),
    // then it is the shell's again (the pause popup).
    GridModule module;
    EXPECT_TRUE(module.BackKey(GameMode::classic));
    // (-1, -1) means that no shape is held by the keyboard.
    EXPECT_EQ(game->KeyboardCell(), (GamePlay::Cell{-1, -1}));
    EXPECT_FLOAT_EQ(game->TrayView()->ShapeIn(1)->anchoredPosition.x, 0);
    // With nothing left to put back, the module reports the key as unhandled and leaves it to its
    // caller.
    EXPECT_FALSE(module.BackKey(GameMode::classic));
}

}  // namespace
}  // namespace tf::test
