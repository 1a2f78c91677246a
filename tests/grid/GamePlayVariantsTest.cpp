/*
 * These tests cover what sets the timer, plus, bomb and color modes apart on the shared game
 * screen. In timer mode the width of a draining bar acts as the clock and the remaining seconds
 * are read from it, so tests set a time or a width and then let frames run. The bomb tests mostly
 * set the move count by hand and call placement or countdown directly, while the color tests drop
 * shapes with real drags. The mode fixtures open the screen in their setup, so each test starts on
 * a fresh game in its mode.
 */
#include <gtest/gtest.h>

#include "grid/GamePlayTestSupport.h"
#include "grid/GridModule.h"
#include "grid/NodeCellView.h"

namespace tf::test {
namespace {

class TimerMode : public GridScreenTest {
  protected:
    void SetUp() override {
        GridScreenTest::SetUp();
        Open(GameMode::timer);
    }
    Node* Bar() { return game->node().Find(GamePlay::kBarImage); }
    float BarWidth() { return Bar()->Size().x; }
    Color BarColour() { return Bar()->GetComponent<Image>()->color; }
};

TEST_F(TimerMode, EveryFullLineAddsFiveSecondsClampedToTheFullTime) {
    game->RestartTimer(118);
    FillRow(8, {0});
    FillRow(9, {0});
    SetOnlySlot(0, "Bar2V");
    Drag(0, 9, 0);
    // Both lines were counted at detection, before the clearing began: 118 + 5 + 5, held at 120.
    EXPECT_EQ(game->TimerValue, 120);
    EXPECT_FLOAT_EQ(BarWidth(), GamePlay::kBarWidth);
    // The clamp must not stop the clock: a second later it is below 120 again.
    Seconds(1);
    EXPECT_LT(game->TimerValue, 120);
}

// The limit is inclusive: the bar is green at a width of 151 and red at 150. Both widths read as
// 32 seconds, so the colour depends on the width and not on the seconds shown.
TEST_F(TimerMode, TheBarTurnsRedAtOneHundredFiftyAndTheSecondsAreReadFromIt) {
    game->BarProgress(151);
    EXPECT_EQ(BarColour(), Color::Bytes(60, 156, 15));
    EXPECT_EQ(game->TimerValue, 32);
    game->BarProgress(150);
    EXPECT_EQ(BarColour(), Color::Bytes(218, 46, 46));
    EXPECT_FLOAT_EQ(BarWidth(), 150);
    EXPECT_EQ(game->TimerValue, 32);
}

// The bar does not drain evenly. The first 12 s take it from full to half, the next 12 s to a
// quarter. As the seconds are read from the width, the timer shows 60 after only 12 s of play.
TEST_F(TimerMode, TheBarDrainsHalfItsWidthInTheFirstTenthOfTheTime) {
    game->RestartTimer(120);
    Seconds(12);
    EXPECT_NEAR(BarWidth(), GamePlay::kBarWidth / 2, 3);
    EXPECT_NEAR(game->TimerValue, 60, 1);
    Seconds(12);
    EXPECT_NEAR(BarWidth(), GamePlay::kBarWidth / 4, 3);
}

TEST_F(TimerMode, APausedBarStandsStillAndGoesOnWhenResumed) {
    game->RestartTimer(60);
    Seconds(1);
    game->TogglePauseGame(true);
    const float width = BarWidth();
    const int seconds = game->TimerValue;
    Seconds(5);
    EXPECT_FLOAT_EQ(BarWidth(), width);
    EXPECT_EQ(game->TimerValue, seconds);
    EXPECT_TRUE(game->isGamePaused);
    game->TogglePauseGame(false);
    Seconds(1);
    EXPECT_LT(BarWidth(), width);
}

// The offer may come only when the bar is empty: with one second on the clock there is none after
// 0.5 s and exactly one after 1.1 s.
TEST_F(TimerMode, RunningOutOffersTheReviveWithTheTimeOutReason) {
    game->RestartTimer(1);
    Seconds(0.5);
    EXPECT_EQ(Opens(UIScreens::ReviveNewPopup), 0);
    Seconds(0.6);
    EXPECT_EQ(Opens(UIScreens::ReviveNewPopup), 1);
    EXPECT_EQ(GameState::Get().CurrentOverReasonType, OverReasonType::TimeOut);
    EXPECT_EQ(game->TimerValue, 0);
}

// The width is proportional to the stored time, so 45 of 120 seconds gives 0.375 of the full bar.
// The document is reset in between, so the value must come from the saved copy.
TEST_F(TimerMode, TheStoredTimeSurvivesAQuitAndAReviveAddsSixtySeconds) {
    auto& doc = GameDataManager::Instance();
    game->RestartTimer(45);
    doc.SaveData();
    EXPECT_EQ(doc.GetHeader("timerValue", "time"), "45");
    // Resumed: the bar starts from the stored 45 seconds.
    doc.ResetGameData();
    doc.CheckForLastStatus();
    ui->PushScreen(UIScreens::GamePlayUI);
    EXPECT_EQ(game->TimerValue, 45);
    EXPECT_NEAR(BarWidth(), GamePlay::kBarWidth * 45 / 120, 1e-3);
    EXPECT_TRUE(game->node().Find(GamePlay::kTimer)->ActiveSelf());
    // A revive after the time ran out restores the last move and continues with 60 seconds.
    doc.SavePoint();
    doc.SavePoint();
    game->RestartTimer(0);
    game->Board().ProcessUndo();
    EXPECT_EQ(game->TimerValue, 60);
}

// After a resume (no previous move kept) or a second revive in a row, a time-out revive used to
// empty the board and add nothing, leaving the bar at 0 for good.
TEST_F(TimerMode, EveryTimeOutReviveRestartsTheClockWithAMinute) {
    auto& doc = GameDataManager::Instance();
    Fill({{4, 4}, {4, 5}});
    doc.SavePoint();
    doc.lastMoveData.clear();  // as after a resume, or after a revive used the previous move
    game->RestartTimer(0);
    // The revive acts on the open screen, so a module built on the spot serves as well as the
    // registered one.
    GridModule module;
    ASSERT_TRUE(module.Revive(GameMode::timer, OverReasonType::TimeOut));
    EXPECT_EQ(game->TimerValue, GridModule::kTimeOutReviveSeconds);
    EXPECT_TRUE(game->Board().GetBlockData(4, 4)->isFilled) << "the board plays on as it was";
    Seconds(1.5);
    EXPECT_GT(game->TimerValue, 0);
    EXPECT_LT(game->TimerValue, 60) << "the clock runs again";
    // A previous move the loader refuses (here: no timer header) gives the minute all the same.
    doc.SavePoint();
    pugi::xml_document snapshot;
    ASSERT_TRUE(GameDataManager::ParseDocument(doc.SerializeDocument(), snapshot, "test"));
    // The snapshot stays well formed and lacks only the timer element, so it is its content that
    // the loader turns down, not its syntax.
    snapshot.document_element().remove_child("timerValue");
    doc.lastMoveData = GameDataManager::Serialize(snapshot);
    game->RestartTimer(0);
    ASSERT_TRUE(module.Revive(GameMode::timer, OverReasonType::TimeOut));
    EXPECT_EQ(game->TimerValue, GridModule::kTimeOutReviveSeconds);
}

TEST_F(TimerMode, GameOverAndTheTrayResetRestartTheFullTwoMinutes) {
    game->RestartTimer(30);
    GameController::GameOver();
    EXPECT_EQ(game->TimerValue, 120);
    // Drains the bar again, so the 120 left by the game over cannot satisfy the check on the tray
    // reset.
    game->BarProgress(10);
    Tray().ResetGame();
    EXPECT_EQ(game->TimerValue, 120);
    EXPECT_FLOAT_EQ(BarWidth(), GamePlay::kBarWidth);
}

// The same screen is opened in one mode after another, so this also shows that the timer bar is
// hidden again once timer mode is left. The undo button stays hidden in all five.
TEST_F(GridScreenTest, TheTimerBarAndTheHelpButtonBelongToTheirModes) {
    for (GameMode mode :
         {GameMode::classic, GameMode::plus, GameMode::timer, GameMode::bomb, GameMode::color}) {
        SCOPED_TRACE(ModeName(mode));
        Open(mode);
        EXPECT_EQ(game->node().Find(GamePlay::kTimer)->ActiveSelf(), mode == GameMode::timer);
        EXPECT_EQ(game->node().Find(GamePlay::kHelpButton)->ActiveSelf(), mode == GameMode::color);
        EXPECT_FALSE(game->node().Find(GamePlay::kUndoButton)->ActiveSelf());
    }
}

TEST_F(GridScreenTest, ThePlusModeDrawsFromItsOwnList) {
    Open(GameMode::plus);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Tray().Slot(i));
        const std::string name = Tray().Slot(i)->name;
        // Shapes in the tray carry the suffix of their copy, the templates do not: "Bar2H(Clone)"
        // has to become "Bar2H" before it can be found in the list.
        const std::string stripped = name.substr(0, name.size() - std::string("(Clone)").size());
        bool inPlus = false;
        for (const Block& b : Tray().blockPlusList) inPlus = inPlus || b.name == stripped;
        EXPECT_TRUE(inPlus) << name;
    }
}

class BombMode : public GridScreenTest {
  protected:
    void SetUp() override {
        GridScreenTest::SetUp();
        Open(GameMode::bomb);
    }
    int Bombs() { return static_cast<int>(Board().bombPlacingDetails.size()); }
    // Gives a counter of 9 to the first n filled cells in list order that have no bomb yet. With
    // too few such cells it adds fewer, so the board has to be filled first.
    void AddBombs(int n) {
        int added = 0;
        for (BlockData& cell : Board().BlockList)
            if (added < n && cell.isFilled && !Board().FindBomb(cell.rowId, cell.columnId)) {
                Board().AddBomb(cell, 9);
                ++added;
            }
    }
    void FillEverything() {
        for (BlockData& cell : Board().BlockList) Board().FillCell(cell, BlockColorName::BLUE);
    }
};

struct BombCase {
    int moves, before, after;
};

// Bombs come only on multiples of five, so moves 4 and 101 add none. The number wanted is one up
// to move 50, two up to 100 and three at 105 and 110. The total is held at ten: at move 110 seven
// bombs become 7 + 3 = 10, but eight gain only two.
TEST_F(BombMode, BombsArePlacedEveryFifthMoveInGrowingNumbersUpToTen) {
    const BombCase cases[] = {{4, 0, 0},   {5, 0, 1},  {50, 0, 1},   {55, 0, 2},  {100, 0, 2},  {101, 0, 0},
                              {105, 0, 3}, {5, 9, 10}, {10, 10, 10}, {55, 9, 10}, {110, 8, 10}, {110, 7, 10}};
    for (const BombCase& c : cases) {
        SCOPED_TRACE("move " + std::to_string(c.moves) + " with " + std::to_string(c.before));
        Tray().ResetGame();
        // With every cell filled, a lack of places cannot be what limits the number of bombs.
        FillEverything();
        AddBombs(c.before);
        game->TotalMoves = c.moves;
        game->PlaceBomb();
        EXPECT_EQ(Bombs(), c.after);
        for (const BombModedetails& b : Board().bombPlacingDetails) {
            EXPECT_EQ(b.block.block->SpriteName(), "dynamite");
            EXPECT_TRUE(b.block.block->HasLabel());
            EXPECT_GE(b.counter, 6);
            EXPECT_LE(b.counter, 9);
            // Each bomb must also be in the document, with the same counter as on the board.
            EXPECT_EQ(GameDataManager::Instance()
                          .FindCellElement("bomb", b.block.rowId, b.block.columnId)
                          .attribute("number")
                          .as_int(),
                      b.counter);
        }
    }
}

// Move 105 asks for three bombs, but of the two filled cells one holds a coin. Only (3, 3)
// qualifies, so one bomb is placed and the rest are dropped.
TEST_F(BombMode, BombsGoOnlyOnFilledCellsWithoutACoin) {
    Fill({{2, 2}, {3, 3}});
    Board().AddItem(At(2, 2), 2);
    game->TotalMoves = 105;  // three wanted
    game->PlaceBomb();
    ASSERT_EQ(Bombs(), 1);
    EXPECT_EQ(Board().bombPlacingDetails[0].block.rowId, 3);
}

// One bomb reaching zero sets off all of them, including the one that still had two moves left.
// The cells lose their label and look empty but still count as filled.
TEST_F(BombMode, TheCountDownShowsOnTheLabelAndAtZeroTheBombsGoOff) {
    FillEverything();
    Board().AddBomb(At(1, 1), 3);
    Board().AddBomb(At(2, 2), 1);
    game->TotalMoves = 1;
    game->BombCounter();
    ASSERT_EQ(Bombs(), 0);
    EXPECT_EQ(Opens(UIScreens::ReviveNewPopup), 1);
    EXPECT_EQ(GameState::Get().CurrentOverReasonType, OverReasonType::Bomb);
    for (Cell c : {Cell{1, 1}, Cell{2, 2}}) {
        EXPECT_FALSE(At(c.first, c.second).block->HasLabel());
        EXPECT_EQ(Sprite(c.first, c.second), "cell_empty");
        EXPECT_TRUE(At(c.first, c.second).isFilled);
    }
}

TEST_F(BombMode, ACountDownThatEndsAboveZeroOnlyTicks) {
    FillEverything();
    Board().AddBomb(At(1, 1), 3);
    game->TotalMoves = 2;
    game->BombCounter();
    ASSERT_EQ(Bombs(), 1);
    EXPECT_EQ(Board().bombPlacingDetails[0].counter, 2);
    // The cell is held through its general view type, so the concrete one is needed to reach the
    // label's text.
    auto* view = dynamic_cast<NodeCellView*>(At(1, 1).block);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Label()->Child(0)->GetComponent<Text>()->text, "2");
    // The document keeps the counter the bomb was placed with.
    EXPECT_EQ(GameDataManager::Instance().FindCellElement("bomb", 1, 1).attribute("number").as_int(), 3);
    EXPECT_EQ(Opens(UIScreens::ReviveNewPopup), 0);
}

TEST_F(BombMode, BombsClearedByALineAreDefusedAndDoubleItsPointsEach) {
    for (int bombs : {1, 2}) {
        SCOPED_TRACE(bombs);
        Tray().ResetGame();
        FillRow(9, {0});
        // At 1 the first bomb would go off on this very move if the line did not take it first.
        Board().AddBomb(At(9, 5), 1);
        if (bombs == 2) Board().AddBomb(At(9, 7), 4);
        SetOnlySlot(0, "Dot1");
        Drag(0, 9, 0);
        Seconds(5);
        EXPECT_EQ(Bombs(), 0);
        EXPECT_FALSE(GameDataManager::Instance().FindCellElement("bomb", 9, 5));
        // Only the points of the line are multiplied, not those of the dot: one bomb gives 10 +
        // 200 = 210, two give 10 + 400 = 410.
        EXPECT_EQ(GamePlay::Score(), 10 + 100 * 2 * bombs);
        EXPECT_EQ(Opens(UIScreens::ReviveNewPopup), 0);
        EXPECT_FALSE(At(9, 5).block->HasLabel());
    }
}

class ColorMode : public GridScreenTest {
  protected:
    void SetUp() override {
        GridScreenTest::SetUp();
        Open(GameMode::color);
    }
    // Sounds from before the drag are dropped here, so a test that asks for them afterwards gets
    // those of this placement alone.
    void Place(const std::string& templateName, int row, int column) {
        SetOnlySlot(0, templateName);
        Sounds();
        Drag(0, row, column);
        Seconds(3);
    }
};

TEST_F(ColorMode, ThreeOfAColourInARowClearForThirtyAndPlacingAloneScoresNothing) {
    Fill({{5, 3}, {5, 4}});
    Place("DotRed", 5, 5);
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_EQ(GamePlay::Score(), 30);
    // A lone dot stays on the board and earns nothing, unlike classic mode with its 10 points per
    // placed cell.
    Place("DotRed", 0, 0);
    EXPECT_EQ(GamePlay::Score(), 30);
    EXPECT_TRUE(At(0, 0).isFilled);
}

// The two filled cells touch only at their corners. The dot at (5, 5) shares an edge with both and
// joins them, so a group need not be a straight line.
TEST_F(ColorMode, AnLOfThreeClearsAtItsCorner) {
    Fill({{4, 5}, {5, 4}});
    Place("DotRed", 5, 5);
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_EQ(GamePlay::Score(), 30);
}

// Columns 1 to 9 alternate between blue and yellow and the dot is red, so row 9 is full without
// two equal neighbours. It must stay, which leaves 2 + 9 + 1 = 12 filled cells.
TEST_F(ColorMode, TwoOfAColourAndAFullMixedRowClearNothing) {
    Fill({{5, 4}});
    Place("DotRed", 5, 5);
    EXPECT_EQ(FilledCount(), 2);
    for (int c = 1; c < 10; ++c)
        Board().FillCell(At(9, c), c % 2 ? BlockColorName::BLUE : BlockColorName::YELLOW);
    Place("DotRed", 9, 0);
    EXPECT_EQ(FilledCount(), 12);
    EXPECT_EQ(GamePlay::Score(), 0);
}

// AudioType::None as the combo means that the test does not check for one.
struct GroupCase {
    int size, points;
    AudioType sound, combo;
};

// The points are 30 * n - 60 for n cells, so 5 cells give 90 and 8 give 180. Row 5 is filled from
// column 0 up to one cell short of the size, and the dot completes the group.
TEST_F(ColorMode, AGroupScoresThirtyPerCellLessSixtyWithASoundBySize) {
    const GroupCase cases[] = {{3, 30, AudioType::singleLine, AudioType::None},
                               {4, 60, AudioType::singleLine, AudioType::None},
                               {5, 90, AudioType::doubleLine, AudioType::combo_5_good},
                               {8, 180, AudioType::multiLine, AudioType::combo_7_excellent}};
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.size);
        Tray().ResetGame();
        for (int col = 0; col < c.size - 1; ++col) Fill({{5, col}});
        Place("DotRed", 5, c.size - 1);
        EXPECT_EQ(GamePlay::Score(), c.points);
        auto sounds = Sounds();
        EXPECT_TRUE(Played(sounds, c.sound));
        if (c.combo != AudioType::None) {
            EXPECT_TRUE(Played(sounds, c.combo, 0.5f));
        }
    }
}

TEST_F(ColorMode, OnePlacementCanMakeTwoGroups) {
    // A red-blue domino lands between a red pair on the left and a blue pair on the right.
    Fill({{5, 0}, {5, 1}});
    Fill({{5, 4}, {5, 5}}, BlockColorName::BLUE);
    Place("DuoRedBlueH", 5, 3);
    EXPECT_EQ(FilledCount(), 0);
    // The six cleared cells are scored together, 30 * 6 - 60 = 120. Two groups of three scored
    // apart would give only 30 + 30 = 60.
    EXPECT_EQ(GamePlay::Score(), 30 * 6 - 60);
}

}  // namespace
}  // namespace tf::test
