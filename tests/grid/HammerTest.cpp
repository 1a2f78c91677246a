/*
 * Tests the hammer in an open classic game. Arming is a flag in GameState; a tap on a plain filled
 * cell spends it at once, while the cell itself empties only after the effect has gone. The
 * remaining tests cover the limit on hammers per game and the hidden undo control. Time moves only
 * through Frames and Seconds, so the delays can be checked step by step.
 */
#include "grid/GamePlayTestSupport.h"

namespace tf::test {
namespace {

class Hammer : public GridScreenTest {
  protected:
    void SetUp() override {
        GridScreenTest::SetUp();
        Open(GameMode::classic);
        Sounds();
    }
    // Sets the flag directly, without the popup that ItemUI opens.
    void Arm() { GameState::Get().EnableItem = true; }
    bool Armed() const { return GameState::Get().EnableItem; }
    void Tap(int row, int column) {
        // The position is taken once and used for press and release, so the pointer does not move
        // between them.
        Vec2 at = CellNode(row, column)->CanvasPosition();
        ctx->input.QueuePointer(InputSystem::PointerAction::Down, at);
        Frames(1);
        Release(at);
    }
    Color HammerColour() { return game->node().Find(GamePlay::kHammerBg)->GetComponent<Image>()->color; }
    // Effects are siblings of the sample block. A child that is inactive or already destroyed is
    // not counted, even if it is still in the list.
    int Effects() {
        int n = 0;
        for (const auto& child : game->node().Find(GamePlay::kSampleBlock)->Parent()->Children())
            n += child->Name() == "cleanBlock" && child->ActiveSelf() && !child->IsDestroyed() ? 1 : 0;
        return n;
    }
};

TEST_F(Hammer, ATapThatFindsNoPlainFilledCellLeavesItArmed) {
    Fill({{1, 1}, {2, 2}});
    Board().AddItem(At(1, 1), 2);
    Board().AddBomb(At(2, 2), 7);
    const Cell targets[] = {{5, 5}, {1, 1}, {2, 2}};
    for (auto [row, column] : targets) {
        SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
        // Armed anew for each target, so a failure on one does not spoil the next.
        Arm();
        Tap(row, column);
        // A second outlasts the 0.9 s within which the next test sees a struck cell empty, so a
        // delayed blow would show in the fill checks after the loop.
        Seconds(1);
        EXPECT_TRUE(Armed());
        EXPECT_EQ(Effects(), 0);
    }
    EXPECT_TRUE(At(1, 1).isFilled);
    EXPECT_TRUE(At(2, 2).isFilled);
    EXPECT_NE(Board().FindItem(1, 1), nullptr);
    EXPECT_FALSE(At(5, 5).isFilled);
}

TEST_F(Hammer, AFilledCellEmptiesAfterTheBlowWithoutScoreOrLineClear) {
    // Column 9 stays empty, so the row has 9 filled cells and is not complete; one blow leaves the
    // 8 counted below.
    FillRow(3, {9});
    GamePlay::Score(40);
    const std::string stored = Pref(GameDataManager::GameDataKey(GameMode::classic));
    Arm();
    Tap(3, 4);
    EXPECT_FALSE(Armed()) << "one blow per purchase";
    EXPECT_TRUE(Played(Sounds(), AudioType::ButtonClick));
    EXPECT_EQ(Effects(), 1);
    // The two waits bracket the emptying: at 0.7 s the effect is gone but the cell still filled,
    // at 0.9 s it is empty.
    Seconds(0.7);
    EXPECT_TRUE(At(3, 4).isFilled) << "the cell stays visibly filled while the effect plays";
    EXPECT_EQ(Effects(), 0) << "the effect removes itself after 0.6 s";
    Seconds(0.2);
    EXPECT_FALSE(At(3, 4).isFilled);
    EXPECT_EQ(Sprite(3, 4), Board().blockTrayImage);
    // The document holds its own record of the cell, so it is checked apart from the board.
    EXPECT_EQ(
        GameDataManager::Instance().FindCellElement("block", 3, 4).child("color").attribute("color").value(),
        std::string("NONE"));
    EXPECT_EQ(GamePlay::Score(), 40);
    EXPECT_EQ(Pref(GameDataManager::GameDataKey(GameMode::classic)), stored) << "no save point";
    EXPECT_EQ(FilledCount(), 8) << "the rest of the row stays";
    Tap(3, 5);
    Seconds(1);
    EXPECT_TRUE(At(3, 5).isFilled) << "a disarmed hammer does nothing";
}

TEST_F(Hammer, TheButtonOffersFiveHammersAGame) {
    GameState& state = GameState::Get();
    const Color open = Color::Bytes(183, 170, 236), white{1, 1, 1, 1};
    // The sixth is refused first, so the offer's one opening below is the fifth's.
    for (int bought : {5, 4}) {
        SCOPED_TRACE(bought);
        state.EnabmeItemTimes = bought;
        const int before = Opens(UIScreens::ItemPopup);
        game->ItemUI();
        // With 5 bought the offer is refused; with 4 bought the fifth is still allowed.
        const bool offered = bought < 5;
        EXPECT_EQ(Opens(UIScreens::ItemPopup) - std::max(before, 0), offered ? 1 : 0);
        EXPECT_EQ(Played(Sounds(), AudioType::ButtonClick2), offered);
        game->SetItemUI();
        EXPECT_EQ(HammerColour(), offered ? open : white);
    }
    GameController::ResetGameCounters();
    // The counters are changed directly, so the colour has to be refreshed before it is read.
    game->SetItemUI();
    EXPECT_EQ(HammerColour(), open) << "a new game offers hammers again";
}

TEST_F(Hammer, TheUndoControlStaysHiddenAndRestoresThePreviousMove) {
    Node* undo = game->node().Find(GamePlay::kUndoButton);
    ASSERT_NE(undo, nullptr);
    SetOnlySlot(0, "Dot1");
    Drag(0, 0, 0);
    Seconds(2);
    // The first dot has left the tray, so the slot is filled again. The two moves go to opposite
    // corners, which shows that only the second is undone.
    SetOnlySlot(0, "Dot1");
    Drag(0, 9, 9);
    Seconds(2);
    EXPECT_FALSE(undo->ActiveSelf());
    Sounds();
    // Called directly, as the control is inactive and the test expects it to remain so.
    game->OnUndoButtonPressed();
    EXPECT_TRUE(At(0, 0).isFilled);
    EXPECT_FALSE(At(9, 9).isFilled);
    EXPECT_TRUE(Played(Sounds(), AudioType::ButtonClick3));
    EXPECT_FALSE(undo->ActiveSelf());
}

}  // namespace
}  // namespace tf::test
