/*
 * Tests the rules of the falling-block model without a screen: the well, moves, turns and wall
 * kicks, locking, clearing, levels, storing and losing. Tests write settled cells through Field
 * and place the falling piece with Put, then call MoveBlock, TickDown, DisplayGameField or Update
 * and read the arrays back. DisplayGameField is where full rows clear and a loss is noticed, while
 * Update carries the time for gravity and for the delayed game over. The fixture restarts the
 * model before each test, and tests that need a second fresh board call Restart themselves.
 */
#include <pugixml.hpp>

#include "falling/FallingTestSupport.h"
#include "profile/PlayerInfo.h"
#include "support/LogCapture.h"

namespace tf {
namespace {

using test::FallingModelTest;

class FallingModel : public FallingModelTest {};

// The well is columns 1 to 9 above row 0. Walls and floor are ordinary cells holding 100, so a
// move or turn into them meets an occupied cell just as it would with a settled piece.
TEST_F(FallingModel, ANewBoardHasWallsAFloorAndAPieceAtTheSpawnPivot) {
    for (int y = 0; y < UIGameTetris::kHeight; ++y) {
        EXPECT_EQ(Field(0, y), 100);
        EXPECT_EQ(Field(10, y), 100);
        EXPECT_EQ(Field(11, y), 0) << "column 11 lies outside the right wall";
    }
    for (int x = 1; x <= 9; ++x) {
        EXPECT_EQ(Field(x, 0), 100);
        for (int y = 1; y < UIGameTetris::kHeight; ++y) EXPECT_EQ(Field(x, y), 0);
    }
    EXPECT_EQ(model->posTileActiveXY, (std::array<int, 2>{5, 20}));
    EXPECT_FALSE(Cells().empty());
    EXPECT_EQ(model->CurrentLevel.level, 1);
    EXPECT_FLOAT_EQ(model->Speed, 1.0f);
}

TEST_F(FallingModel, ClearsPayFiftyTimesNTimesNPlusOneAndShiftTheRowsAbove) {
    struct Case {
        int rows, pay;
    };
    // The pay is 50 * n * (n + 1) for n rows cleared at once: three rows give 50 * 3 * 4 = 600.
    for (Case c : {Case{1, 100}, Case{2, 300}, Case{3, 600}, Case{4, 1000}}) {
        model->Restart();
        for (int y = 1; y <= c.rows; ++y) FillRow(y);
        // With three full rows the markers start in rows 4 and 5 and must end in rows 1 and 2.
        Field(3, c.rows + 1) = 5;  // a cell above the full rows
        Field(7, c.rows + 2) = 6;
        model->DisplayGameField();
        // AddScore reports the pay of the last clear; the score checked next still equals one pay,
        // so asking does not add it again.
        EXPECT_EQ(model->AddScore(), c.pay) << c.rows;
        EXPECT_EQ(model->Score(), c.pay) << c.rows;
        EXPECT_EQ(model->Lines(), c.rows);
        EXPECT_EQ(Field(3, 1), 5) << "the rows above come down by the rows cleared";
        EXPECT_EQ(Field(7, 2), 6);
        for (int x = 1; x <= 9; ++x)
            if (x != 3) {
                EXPECT_EQ(Field(x, 1), 0) << c.rows;
            }
        EXPECT_EQ(CountPlayed("audio/crash"), 1);
    }
    // Rows that are not next to each other come down one by one.
    model->Restart();
    // Rows 1 and 3 are full and pay 300 together. Row 2 has its gap at column 4 and drops one row,
    // so the gap is then found at (4,1).
    FillRow(1);
    FillRow(2, {4});
    FillRow(3);
    model->DisplayGameField();
    EXPECT_EQ(model->Score(), 300);
    EXPECT_EQ(Field(4, 1), 0);
    EXPECT_EQ(Field(5, 1), 1);
    EXPECT_EQ(Field(5, 2), 0);
}

TEST_F(FallingModel, LevelsFollowTheScoreTable) {
    struct Case {
        int score, level;
    };
    // The pairs sit on the edges of the table: 69999 is still level 8 and 70000 is level 9,
    // whereas 100000 still belongs to level 9. Pays are multiples of 100, so 100100 is the next
    // score a game can reach.
    for (Case c : {Case{0, 1}, Case{900, 1}, Case{1000, 2}, Case{50000, 8}, Case{69999, 8}, Case{70000, 9},
                   Case{100000, 9}, Case{100100, 10}})
        EXPECT_EQ(UIGameTetris::GetUpdateLevel(c.score).level, c.level) << c.score;
}

TEST_F(FallingModel, ARiseFrom2900To3200PaysTwoOnceAndShortensTheFallButARestoreNeverPays) {
    auto& profile = PlayerInfo::Instance();
    profile.Coin(10);
    int rises = 0;
    model->UpdateLevelEvent.Subscribe([&] { ++rises; });
    model->Score(2900);
    // Setting the level along with the score makes the rise start at level 2. Two rows add 300,
    // 2900 becomes 3200, and reaching level 3 pays 2 coins.
    model->CurrentLevel = UIGameTetris::GetUpdateLevel(2900);
    FillRow(1);
    FillRow(2);
    model->DisplayGameField();
    EXPECT_EQ(model->Score(), 3200);
    EXPECT_EQ(model->CurrentLevel.level, 3);
    EXPECT_FLOAT_EQ(model->CurrentLevel.downTime, 0.55f);
    EXPECT_EQ(profile.Coin(), 12);
    EXPECT_EQ(rises, 1);
    model->UpdateLevel();
    EXPECT_EQ(profile.Coin(), 12) << "the same level pays once";

    // The level comes back from the stored score, 3200 giving level 3, and neither the payment nor
    // the event may be repeated on the way.
    model->Store();
    model->Activate();
    EXPECT_EQ(model->Score(), 3200);
    EXPECT_EQ(model->CurrentLevel.level, 3);
    EXPECT_EQ(profile.Coin(), 12) << "a restored level pays nothing";
    EXPECT_EQ(rises, 1);
}

TEST_F(FallingModel, TheOPieceNeverMovesOnATurnAndTheIPieceFlipsBack) {
    Put(2, 5, 10);
    std::string before = Cells();
    model->MoveBlock("rotate");
    EXPECT_EQ(Cells(), before);
    Put(3, 5, 10);
    before = Cells();
    EXPECT_EQ(before, "5,9 5,10 5,11 5,12");
    model->MoveBlock("rotate");
    EXPECT_EQ(Cells(), "4,10 5,10 6,10 7,10") << "vertical becomes horizontal";
    model->MoveBlock("rotate");
    EXPECT_EQ(Cells(), before);
    // A turn into a settled cell is refused, also for the O piece's test.
    Put(1, 5, 10);
    before = Cells();
    // The T at (5, 10) has no cell below its pivot, but its turned shape needs (5,9), so this one
    // settled cell blocks the turn.
    Field(5, 9) = 4;
    model->MoveBlock("rotate");
    EXPECT_EQ(Cells(), before);
}

TEST_F(FallingModel, PiecesAtTheWallsKickAwayThenTurn) {
    struct Case {
        const char* name;
        int id, px;
        int pivotAfter;
    };
    for (Case c : {Case{"J at 9", 6, 9, 8}, Case{"I at 9", 3, 9, 7}, Case{"L at 1", 7, 1, 2},
                   Case{"I at 1", 3, 1, 2}}) {
        model->Restart();
        Put(c.id, c.px, 10);
        model->MoveBlock("rotate");
        EXPECT_EQ(model->posTileActiveXY[0], c.pivotAfter) << c.name;
        // The expected cells come from turning the same piece at the kicked pivot, where no kick
        // is needed. The kicked turn on a fresh board must then give exactly these cells.
        Put(c.id, c.pivotAfter, 10);
        model->MoveBlock("rotate");
        std::string expected = Cells();
        model->Restart();
        Put(c.id, c.px, 10);
        model->MoveBlock("rotate");
        EXPECT_EQ(Cells(), expected) << c.name << ": turned where the kick took it";
        EXPECT_FALSE(model->AutoLeft || model->AutoRight || model->AutoLeftTimes) << c.name;
    }
    // Other pieces at a wall have no kick: the turn is refused.
    model->Restart();
    Put(1, 1, 10);
    Put(3, 8, 10);
    std::string before = Cells();
    model->MoveBlock("rotate");
    EXPECT_EQ(Cells(), before) << "an I at 8 cannot turn into the wall";
}

TEST_F(FallingModel, ABlockedKickWaitsForTheNextLeftMoveOfThisOrALaterPiece) {
    Put(6, 9, 10);  // J: (8,9) (9,9) (9,10) (9,11)
    // One step to the left would put the J's top cell on (8,11), so this cell stops the kick.
    Field(8, 11) = 4;
    std::string before = Cells();
    model->MoveBlock("rotate");
    EXPECT_EQ(Cells(), before) << "the kick's move is blocked: no turn";
    EXPECT_TRUE(model->AutoLeft);
    // A later piece inherits the marker: its first successful left move turns it.
    Field(8, 11) = 0;
    Put(1, 5, 5);
    // The pivot goes from 5 to 4, and the waiting marker then turns the T there and is cleared.
    model->MoveBlock("left");
    EXPECT_FALSE(model->AutoLeft);
    EXPECT_EQ(model->posTileActiveXY[0], 4);
    EXPECT_EQ(Cells(), "4,4 4,5 5,5 4,6") << "moved left, then turned";
}

TEST_F(FallingModel, MovesIntoWallsFloorOrCellsAreRefused) {
    Put(3, 1, 10);
    model->MoveBlock("left");
    EXPECT_EQ(model->posTileActiveXY[0], 1);
    Put(3, 9, 10);
    model->MoveBlock("right");
    EXPECT_EQ(model->posTileActiveXY[0], 9);
    Put(1, 5, 10);
    // The T's right cell is at column 6, so a cell at column 7 blocks the step to the right and
    // leaves the left side free.
    Field(7, 10) = 2;
    model->MoveBlock("right");
    EXPECT_EQ(model->posTileActiveXY[0], 5);
    model->MoveBlock("left");
    EXPECT_EQ(model->posTileActiveXY[0], 4);
}

TEST_F(FallingModel, ALockSettlesRecordsAndSpawnsThePreviewedPiece) {
    Put(2, 5, 2);  // O on the floor: (4,1) (5,1) (4,2) (5,2)
    // Read before the tick, because the lock makes this the falling piece and draws a new NextRnd.
    int next = model->NextRnd;
    model->TickDown();
    EXPECT_EQ(Field(4, 1), 2);
    EXPECT_EQ(Field(5, 2), 2);
    EXPECT_EQ(model->posTileActiveXY, (std::array<int, 2>{5, 20}));
    EXPECT_EQ(Block(5, 20), next) << "the preview's piece falls next";
    int previewCells = 0;
    for (auto& column : model->arrNextBlock)
        for (int v : column) previewCells += v == model->NextRnd;
    EXPECT_EQ(previewCells, 4) << "the preview shows the new next piece";
    auto cell = GameDataManager::Instance().FindCellElement("classicblock", 4, 1);
    ASSERT_TRUE(cell) << "\"row\" holds the column";
    EXPECT_STREQ(cell.attribute("val").value(), "2");
}

TEST_F(FallingModel, GravityStepsOncePerIntervalAndNotWhileFastDropOrLost) {
    Put(1, 5, 15);
    model->dowmTime = 0;
    // 54 frames are 0.9 s, the first level's interval. Adding up floats may cross it a frame late,
    // so two more frames run before the check.
    for (int i = 0; i < 54; ++i) model->Update(1.0f / 60);
    int y = model->posTileActiveXY[1];
    for (int i = 0; i < 2; ++i) model->Update(1.0f / 60);
    EXPECT_EQ(model->posTileActiveXY[1], 14) << "one row after 0.9 s";
    (void)y;
    model->isDoubleDown = true;
    for (int i = 0; i < 120; ++i) model->Update(1.0f / 60);
    EXPECT_EQ(model->posTileActiveXY[1], 14);
    model->isDoubleDown = false;
    // More than two intervals have built up by now, yet a single Update brings the piece down by
    // one row.
    model->Update(1.0f / 60);
    EXPECT_EQ(model->posTileActiveXY[1], 13) << "the time kept accumulating: the first frame after falls";
    UIGameTetris::SetGamePause(true);
    EXPECT_TRUE(UIGameTetris::IsPaused());
    EXPECT_EQ(ctx->clock.timeScale, 0.0);
    UIGameTetris::SetGamePause(false);
    EXPECT_EQ(ctx->clock.timeScale, 1.0);
}

TEST_F(FallingModel, TheTopRowEndsTheGameAfterAFifthOfASecondWithOneOfferAndLowerRowsStillScore) {
    for (int y = 1; y <= 15; ++y) Field(5, y) = 4;
    for (int y = 16; y <= 18; ++y) FillRow(y, {5});
    // The cell at (5,15) stops the piece, so the tick locks it. Rows 16 to 18 become full and pay
    // 600, and the cell in row 19 loses the game even though the clear brings that cell down.
    Put(3, 5, 17);  // a vertical I over the gap: (5,16) .. (5,19)
    // Taking the recorded sounds empties the record, so each later count covers just what was
    // played since the previous one.
    ctx->audio().TakePlays();
    model->TickDown();
    EXPECT_EQ(model->Score(), 600) << "the three rows it completed score";
    EXPECT_TRUE(model->Lost());
    model->MoveBlock("left");
    model->TickDown();
    EXPECT_EQ(model->posTileActiveXY, (std::array<int, 2>{5, 20})) << "a lost game takes no moves";
    // Two updates of 0.1 s make up the 0.2 s wait, so the sound must come with the second and not
    // with the first.
    model->Update(0.1f);
    EXPECT_EQ(CountPlayed("audio/gameOver"), 0);
    model->Update(0.1f);
    EXPECT_EQ(CountPlayed("audio/gameOver"), 1);
    for (int i = 0; i < 60; ++i) model->Update(1.0f / 60);
    EXPECT_EQ(CountPlayed("audio/gameOver"), 0) << "one offer per loss";
    EXPECT_EQ(GameController::currentscore(), 600);
}

TEST_F(FallingModel, ARedrawThatFindsTheTopRowAgainStillOffersOnce) {
    FillRow(1);
    // Clearing row 1 moves row 20 into row 19, so the top row is occupied both before and after
    // the clear. That must not count as two losses.
    Field(5, 19) = 3;
    Field(5, 20) = 3;
    model->DisplayGameField();
    EXPECT_EQ(model->Score(), 100);
    EXPECT_EQ(Field(5, 19), 3) << "row 20 came down into row 19";
    ctx->audio().TakePlays();
    // Each update is longer than the 0.2 s wait, so a second game over would be heard in the
    // second one.
    model->Update(0.25f);
    model->Update(0.25f);
    EXPECT_EQ(CountPlayed("audio/gameOver"), 1);
}

TEST_F(FallingModel, SavesTheBestScoreTheModeAndEveryCellTouchedButNoPreviousMove) {
    PlayerInfo::Instance().HighScore(5000);
    FillRow(1, {9});
    Field(2, 2) = 6;
    Put(3, 9, 3);  // vertical I into the gap: (9,2) .. (9,5)
    model->TickDown();
    model->TickDown();
    ASSERT_EQ(model->Lines(), 1);
    pugi::xml_document saved;
    ASSERT_TRUE(GameDataManager::ParseDocument(Stored(), saved, "test"));
    auto root = saved.document_element();
    EXPECT_STREQ(root.child("totalScore").attribute("score").value(), "5000");
    EXPECT_STREQ(root.child("currentMode").attribute("modeId").value(), "9999");
    EXPECT_STREQ(root.child("currentScore").attribute("score").value(), "100");
    EXPECT_STREQ(root.child("linesValue").attribute("lines").value(), "1");
    // Returns "none" for a cell without an element, which keeps it apart from a cell stored as
    // "0". The "row" attribute is compared with the column x, and "col" with y.
    auto val = [&](int x, int y) {
        for (auto e = root.child("classicblock"); e; e = e.next_sibling("classicblock"))
            if (e.attribute("row").as_int() == x && e.attribute("col").as_int() == y)
                return std::string(e.attribute("val").value());
        return std::string("none");
    };
    EXPECT_EQ(val(9, 1), "3") << "the cells above came down";
    EXPECT_EQ(val(2, 1), "6");
    EXPECT_EQ(val(9, 4), "0") << "a cell shifted to empty keeps its element";
    EXPECT_FALSE(ctx->prefs().HasKey(GameDataManager::LastMoveDataKey(GameMode::tetris)));
}

TEST_F(FallingModel, ARestoreBringsBackCellsScoreAndLinesAndIgnoresBadInput) {
    // Of the eight cells one is used and one repeats it. The other six are ignored: a wall at
    // column 0, the floor, a wall at column 10, the value 100, row 25, and a column that is not a
    // number.
    GameDataManager::Instance().SetGameData(
        "<resources><totalScore score=\"9\"/><currentScore score=\"1500\"/><timerValue time=\"120\"/>"
        "<currentMode modeId=\"9999\"/><linesValue lines=\"4\"/><suggestedObject1 objectName=\"\"/>"
        "<suggestedObject2 objectName=\"\"/><suggestedObject3 objectName=\"\"/>"
        "<classicblock row=\"3\" col=\"1\" val=\"5\"/><classicblock row=\"3\" col=\"1\" val=\"2\"/>"
        "<classicblock row=\"0\" col=\"1\" val=\"0\"/><classicblock row=\"4\" col=\"0\" val=\"0\"/>"
        "<classicblock row=\"10\" col=\"3\" val=\"0\"/><classicblock row=\"6\" col=\"2\" val=\"100\"/>"
        "<classicblock row=\"7\" col=\"25\" val=\"1\"/><classicblock row=\"x\" col=\"2\" "
        "val=\"1\"/></resources>");
    test::CapturedLog log;
    model->Activate();
    EXPECT_EQ(model->Score(), 1500);
    EXPECT_EQ(model->Lines(), 4);
    EXPECT_EQ(model->CurrentLevel.level, 2);
    EXPECT_EQ(Field(3, 1), 5) << "the first element of a cell counts";
    EXPECT_EQ(Field(0, 1), 100) << "walls and floor are never written";
    EXPECT_EQ(Field(4, 0), 100);
    EXPECT_EQ(Field(10, 3), 100);
    EXPECT_EQ(Field(6, 2), 0);
    EXPECT_TRUE(log.Contains("ignored 6 stored cells")) << log.Text();

    // Text that is not a number and a negative count both restore as 0, and the log quotes the
    // value it found.
    GameDataManager::Instance().SetGameData(
        "<resources><totalScore score=\"9\"/><currentScore score=\"lots\"/><timerValue time=\"120\"/>"
        "<currentMode modeId=\"9999\"/><linesValue lines=\"-3\"/><suggestedObject1 objectName=\"\"/>"
        "<suggestedObject2 objectName=\"\"/><suggestedObject3 objectName=\"\"/></resources>");
    model->Activate();
    EXPECT_EQ(model->Score(), 0);
    EXPECT_EQ(model->Lines(), 0);
    EXPECT_TRUE(log.Contains("stored score 'lots'"));
    EXPECT_TRUE(log.Contains("stored lines '-3'"));
}

TEST_F(FallingModel, TheReviveKeepsScoreLinesAndLevelOnAnEmptyBoardAndStoresThem) {
    model->Score(3500);
    model->Lines(12);
    model->CurrentLevel = UIGameTetris::GetUpdateLevel(3500);
    for (int y = 1; y <= 19; ++y) Field(2, y) = 1;
    model->DisplayGameField();
    ASSERT_TRUE(model->Lost());
    // 0.3 s passes the 0.2 s wait, so the revive happens after the offer, as it does on the
    // screen.
    model->Update(0.3f);
    model->ContinueLevelStart();
    EXPECT_EQ(model->Score(), 3500);
    EXPECT_EQ(model->Lines(), 12);
    EXPECT_EQ(model->CurrentLevel.level, 3);
    EXPECT_EQ(Field(2, 1), 0);
    EXPECT_FALSE(model->Lost());
    // Opening the screen reloads what is stored: the kept values come back.
    model->Activate();
    EXPECT_EQ(model->Score(), 3500);
    EXPECT_EQ(model->Lines(), 12);
    EXPECT_EQ(model->CurrentLevel.level, 3);
}

TEST_F(FallingModel, AnEndedGameIsStoredEmptySoItNeverReturns) {
    Put(2, 4, 2);
    model->TickDown();
    ASSERT_EQ(Field(4, 1), 2);
    EXPECT_NE(Stored().find("classicblock"), std::string::npos);
    // Stop marks the game lost and replaces the stored cells with an empty game, so the Activate
    // below has nothing to bring back.
    model->Stop();
    EXPECT_TRUE(model->Lost());
    EXPECT_EQ(Stored().find("classicblock"), std::string::npos);
    model->Activate();
    EXPECT_EQ(Field(4, 1), 0);
}

TEST_F(FallingModel, ARestartDropsAPendingGameOver) {
    for (int y = 1; y <= 19; ++y) Field(2, y) = 1;
    model->DisplayGameField();
    ASSERT_TRUE(model->GameOverPending());
    model->Restart();
    ctx->audio().TakePlays();
    // Half a second is well past the 0.2 s wait, so a game over still pending after the restart
    // would be heard here.
    model->Update(0.5f);
    EXPECT_EQ(CountPlayed("audio/gameOver"), 0);
}

}  // namespace
}  // namespace tf
