/*
 * Exercises BlockManager together with a fake view and the game's XML document, checking that
 * cells, sprites and document elements agree. Apart from the name parsing test, the tests share
 * the BoardTest fixture under alias names that group them in the report. OnEnable sizes the board,
 * then InitializeBlocks restores what the document holds or ReInitializeBlocks empties everything.
 * Shapes, bombs and coins placed afterwards reach the cells, the view and the document together,
 * and ProcessUndo goes back to the text that SavePoint kept.
 */
#include <gtest/gtest.h>

#include "grid/GridTestSupport.h"

namespace tf::test {
namespace {

// Filled cells show their sprite untinted, while empty ones take the board's theme colour.
constexpr Color kWhite{1, 1, 1, 1};

// Walks the root's direct children only, so an element nested deeper is not counted.
int CountElements(const GameDataManager& doc, const char* kind) {
    int n = 0;
    for (pugi::xml_node node = doc.GameDoc.document_element().child(kind); node;
         node = node.next_sibling(kind))
        ++n;
    return n;
}

// pugixml hands out null nodes that read as empty text, so a missing cell element fails the
// comparison and does not crash the test.
std::string ColourInDocument(const GameDataManager& doc, int row, int column) {
    return doc.FindCellElement("block", row, column).child("color").attribute("color").value();
}

TEST(CellName, ResolvesFieldsOneAndTwo) {
    // Split at underscores, the second and third pieces must be whole numbers. A further piece
    // such as glow is ignored, while trailing characters as in 2x, an empty piece or a missing one
    // give nullopt.
    struct Case {
        const char* name;
        std::optional<std::pair<int, int>> cell;
    } cases[] = {
        {"Block_3_7", std::pair{3, 7}},   {"Block_0_0_glow", std::pair{0, 0}},
        {"Block_12_9", std::pair{12, 9}}, {"Block_3", std::nullopt},
        {"Block_a_1", std::nullopt},      {"Block_1_", std::nullopt},
        {"Block_1_2x", std::nullopt},     {"", std::nullopt},
        {"objcontainer", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(BlockManager::ResolveCellName(c.name), c.cell) << c.name;
}

using BoardFit = BoardTest;

TEST_F(BoardFit, NeedsAnEmptyAnchorAndEveryTargetOnTheBoardAndEmpty) {
    board.FillCell(*board.GetBlockData(5, 5), BlockColorName::RED);
    // Offsets are added to the anchor: the record (0, -1) at column 0 points to column -1, off the
    // board, but at column 9 the domino takes columns 8 and 9. The anchor must be empty even when
    // no record covers it, and it must exist: at row -1 the record (1, 0) is refused although its
    // target (0, 0) is free.
    struct Case {
        const char* what;
        BlockShape shape;
        int row, column;
        bool fits;
    } cases[] = {
        {"dot on an empty cell", ShapeOf({{0, 0}}), 0, 0, true},
        {"dot on a filled cell", ShapeOf({{0, 0}}), 5, 5, false},
        {"probe-right domino at the left edge", ShapeOf({{0, -1}, {0, 0}}), 0, 0, false},
        {"probe-right domino at the right edge", ShapeOf({{0, -1}, {0, 0}}), 0, 9, true},
        {"negative offsets into the bottom-right corner", ShapeOf({{-1, -1}, {-1, 0}, {0, -1}}), 9, 9, true},
        {"negative offsets off the top", ShapeOf({{-1, 0}, {0, 0}}), 0, 4, false},
        {"target below the last row", ShapeOf({{0, 0}, {1, 0}}), 9, 3, false},
        {"target past the last column", ShapeOf({{0, 0}, {0, 1}}), 2, 9, false},
        {"target on a filled cell", ShapeOf({{0, 0}, {0, 1}}), 5, 4, false},
        {"no (0,0) record, empty anchor", ShapeOf({{-1, 0}, {0, -1}}), 3, 3, true},
        {"no (0,0) record, filled anchor", ShapeOf({{-1, 0}, {0, -1}}), 5, 5, false},
        {"anchor off the board", ShapeOf({{-1, 0}}), 10, 0, false},
        {"anchor at a negative row", ShapeOf({{1, 0}}), -1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(board.CheckForEmptyBlocks(c.shape, c.row, c.column), c.fits) << c.what;
    EXPECT_TRUE(board.CheckForEmptyBlocks(ShapeOf({{0, 0}}), "Block_2_3"));
    EXPECT_FALSE(board.CheckForEmptyBlocks(ShapeOf({{0, 0}}), "Block_5_5"));
    EXPECT_FALSE(board.CheckForEmptyBlocks(ShapeOf({{0, 0}}), "Canvas"));
}

TEST_F(BoardFit, FitCollectsTheTargetCellsForThePreview) {
    std::vector<BlockData*> targets;
    ASSERT_TRUE(board.CheckForEmptyBlocks(ShapeOf({{0, 1}, {0, 0}}), 4, 4, targets));
    ASSERT_EQ(targets.size(), 2u);
    // Targets follow the order of the shape's records, so offset 1 comes before offset 0.
    EXPECT_EQ(targets[0]->columnId, 5);
    EXPECT_EQ(targets[1]->columnId, 4);
    board.FillCell(*board.GetBlockData(4, 5), BlockColorName::RED);
    EXPECT_FALSE(board.CheckForEmptyBlocks(ShapeOf({{0, 1}, {0, 0}}), 4, 4, targets));
    // The vector still held two cells from the first call, so a refused fit has to clear it or a
    // preview would show stale targets.
    EXPECT_TRUE(targets.empty());
}

TEST_F(BoardFit, HolesInTheLayoutAreOffTheBoard) {
    FakeBoard holed(10, 10, {{4, 5}});
    board.view = &holed;
    board.ReInitializeBlocks();
    EXPECT_EQ(board.BlockList.size(), 99u);
    EXPECT_EQ(board.GetBlockData(4, 5), nullptr);
    EXPECT_FALSE(board.CheckForEmptyBlocks(ShapeOf({{0, 0}, {0, 1}}), 4, 4));
    EXPECT_TRUE(board.CheckForEmptyBlocks(ShapeOf({{0, 0}, {0, 1}}), 4, 6));
    // The reset numbers only the cells that exist.
    EXPECT_EQ(board.GetBlockData(4, 6)->blockId, 45);
}

using BoardPlacement = BoardTest;

TEST_F(BoardPlacement, WritesEachTargetIntoBoardAndDocumentAndCountsTheCellList) {
    BlockShape corner = ShapeOf({{-1, 0}, {0, -1}, {0, 1}}, BlockColorName::GREEN);
    // A record's own colour decides, so this cell turns purple while the other two stay green.
    corner.objectBlocksids[2].blockColorName = BlockColorName::PURPLE;
    ASSERT_TRUE(board.CheckForEmptyBlocks(corner, 4, 4));
    // Returns the number of cells written, here the three records without the anchor.
    EXPECT_EQ(board.PlaceShape(corner, 4, 4), 3);

    for (auto [r, c, sprite, colour] :
         {std::tuple{3, 4, "green", "GREEN"}, std::tuple{4, 3, "green", "GREEN"},
          std::tuple{4, 5, "purple", "PURPLE"}}) {
        const BlockData* cell = board.GetBlockData(r, c);
        EXPECT_TRUE(cell->isFilled);
        EXPECT_EQ(cells.Cell(r, c)->sprite, sprite);
        EXPECT_EQ(cells.Cell(r, c)->tint, kWhite);
        EXPECT_EQ(ColourInDocument(doc, r, c), colour);
    }
    // The anchor is not part of this shape and stays empty.
    EXPECT_FALSE(board.GetBlockData(4, 4)->isFilled);
    EXPECT_EQ(ColourInDocument(doc, 4, 4), "NONE");
    // Cells are updated in place, never duplicated.
    EXPECT_EQ(CountElements(doc, "block"), 100);
}

using BoardBuild = BoardTest;

TEST_F(BoardBuild, RestoresCellsBombsCoinsScoreAndTimeFromTheDocument) {
    SetMode(GameMode::timer);
    doc.ResetGameData();
    doc.createBlockElement(0, 0, "RED");
    doc.createBlockElement(1, 1, "NONE");
    doc.createBlockElement(2, 2, "GREEN");
    doc.createBombElement(2, 2, 7);
    doc.createBlockElement(3, 3, "YELLOW");
    doc.createItemElement(3, 3, 2);
    doc.createBlockElement(6, 6, "PINK");
    doc.SetHeader("currentScore", "score", "340");
    doc.SetHeader("timerValue", "time", "77");
    doc.PlayFromLastStatus = true;
    // The stored score and time are not negative, so a remaining -1 shows that a hook was not
    // called.
    int score = -1, timer = -1;
    board.hooks.setScore = [&](int s) { score = s; };
    board.hooks.restartTimer = [&](int s) { timer = s; };
    FakeBoard holed(10, 10, {{4, 4}});
    board.view = &holed;

    LogCapture log;
    board.InitializeBlocks();

    EXPECT_EQ(board.BlockList.size(), 99u);
    // Row 4, column 5 gives 4 * 10 + 5 = 45. The gap at (4, 4) is counted here, whereas
    // ReInitializeBlocks numbers existing cells alone.
    EXPECT_EQ(board.GetBlockData(4, 5)->blockId, 45) << "a missing cell still advances the running number";
    EXPECT_TRUE(board.GetBlockData(0, 0)->isFilled);
    EXPECT_EQ(holed.Cell(0, 0)->sprite, "red");
    EXPECT_FALSE(board.GetBlockData(1, 1)->isFilled);
    EXPECT_EQ(holed.Cell(1, 1)->sprite, "cell_empty");
    EXPECT_EQ(holed.Cell(1, 1)->tint, board.blockColor);
    EXPECT_FALSE(board.GetBlockData(6, 6)->isFilled) << "an unknown colour leaves the cell empty";
    EXPECT_TRUE(log.Contains("PINK"));

    EXPECT_TRUE(board.GetBlockData(2, 2)->isFilled);
    // The bomb's sprite replaces the green one that the block element alone would give, and its
    // counter becomes the label.
    EXPECT_EQ(holed.Cell(2, 2)->sprite, "dynamite");
    EXPECT_EQ(holed.Cell(2, 2)->label, "7");
    ASSERT_EQ(board.bombPlacingDetails.size(), 1u);
    EXPECT_EQ(board.bombPlacingDetails[0].counter, 7);
    EXPECT_EQ(board.bombPlacingDetails[0].block.rowId, 2);
    EXPECT_EQ(holed.Cell(3, 3)->sprite, "coin");
    EXPECT_EQ(holed.Cell(3, 3)->label, "2");
    ASSERT_EQ(board.itemPlacingDetails.size(), 1u);
    EXPECT_EQ(board.itemPlacingDetails[0].counter, 2);

    EXPECT_EQ(score, 340);
    EXPECT_EQ(timer, 77);
    // The resume flag is used up by one build.
    EXPECT_FALSE(doc.PlayFromLastStatus);
    // The finished board is stored as the current move, so the next SavePoint has a state to hand
    // on for undo.
    EXPECT_EQ(doc.currentMoveData, doc.SerializeDocument());
}

// An unreadable stored time must not end the game as it opens: a full clock, with a log line.
TEST_F(BoardBuild, AnUnreadableStoredTimeStartsAFullClock) {
    SetMode(GameMode::timer);
    // The first text starts with a readable 120 but has trailing bytes. It must be refused as a
    // whole, and since a full clock is also 120, the log line is what tells the two apart.
    for (const char* stored : {"120\xEF\xBF\xBD", "", "ten"}) {
        SCOPED_TRACE(stored);
        doc.ResetGameData();
        doc.SetHeader("timerValue", "time", stored);
        int timer = -1;
        board.hooks.restartTimer = [&](int s) { timer = s; };
        LogCapture log;
        board.InitializeBlocks();
        EXPECT_EQ(timer, 120);
        EXPECT_TRUE(log.Contains("unreadable"));
    }
}

TEST_F(BoardBuild, OnlyTheTimerModeRestartsTheTimer) {
    int timer = -1;
    board.hooks.restartTimer = [&](int s) { timer = s; };
    board.InitializeBlocks();
    EXPECT_EQ(timer, -1);
    SetMode(GameMode::timer);
    board.InitializeBlocks();
    EXPECT_EQ(timer, 120);
}

TEST_F(BoardBuild, TakesItsSizeFromModeAndTutorialFlag) {
    // The small board needs both classic mode and the tutorial flag: timer mode with the flag set
    // still gets 10.
    struct Case {
        GameMode mode;
        int help;
        int size;
    } cases[] = {{GameMode::classic, 1, 5}, {GameMode::classic, 0, 10}, {GameMode::timer, 1, 10}};
    for (const Case& c : cases) {
        SetMode(c.mode);
        doc.isHelpRunning = c.help;
        board.OnEnable(false);
        EXPECT_EQ(board.TotalRows, c.size);
        EXPECT_EQ(board.TotalColumns, c.size);
    }
    board.ReInitializeBlocks();
    EXPECT_EQ(board.BlockList.size(), 100u);
    SetMode(GameMode::classic);
    doc.isHelpRunning = 1;
    board.OnEnable(false);
    board.ReInitializeBlocks();
    EXPECT_EQ(board.BlockList.size(), 25u);
    // On the small board the number is 4 * 5 + 4 = 24, so ids depend on the board's width.
    EXPECT_EQ(board.GetBlockData(4, 4)->blockId, 24);
    EXPECT_EQ(board.GetBlockData(5, 0), nullptr);
}

using BoardReset = BoardTest;

TEST_F(BoardReset, EmptiesEveryCellAndRemovesEveryBomb) {
    board.PlaceShape(ShapeOf({{0, 0}, {0, 1}}), 0, 0);
    board.AddBomb(*board.GetBlockData(0, 0), 6);
    // A bomb element nested below another element is removed as well.
    doc.GameDoc.document_element().child("currentScore").append_child("bomb");
    board.ReInitializeBlocks();

    EXPECT_EQ(board.BlockList.size(), 100u);
    for (const BlockData& cell : board.BlockList) {
        EXPECT_FALSE(cell.isFilled);
        EXPECT_EQ(ColourInDocument(doc, cell.rowId, cell.columnId), "NONE");
    }
    EXPECT_EQ(cells.Cell(0, 1)->sprite, "cell_empty");
    EXPECT_EQ(CountElements(doc, "block"), 100);
    // The XPath query searches at any depth; CountElements would miss the bomb nested under
    // currentScore.
    EXPECT_TRUE(doc.GameDoc.select_nodes("//bomb").empty());
}

using BoardUndo = BoardTest;

TEST_F(BoardUndo, RestoresThePreviousMoveThenASecondRestoreEmptiesTheBoard) {
    SetMode(GameMode::timer);
    // The counters add up over both undos, so the later checks can show that a hook was not called
    // again.
    int score = -1, added = 0, revives = 0, undoHidden = 0;
    board.hooks.setScore = [&](int s) { score = s; };
    board.hooks.addTime = [&](int s) { added += s; };
    board.hooks.spawnReviveShapes = [&] { ++revives; };
    board.hooks.hideUndo = [&] { ++undoHidden; };

    board.PlaceShape(ShapeOf({{0, 0}}, BlockColorName::RED), 1, 1);
    board.AddBomb(*board.GetBlockData(1, 1), 8);
    doc.SetHeader("currentScore", "score", "10");
    // SavePoint moves the current snapshot to lastMoveData and stores the document anew, so after
    // the second call this first state is the one undo returns to.
    doc.SavePoint();
    const std::string snapshot = doc.currentMoveData;
    board.PlaceShape(ShapeOf({{0, 0}, {0, 1}}, BlockColorName::BLUE), 2, 2);
    board.AddItem(*board.GetBlockData(2, 2), 3);
    doc.SetHeader("currentScore", "score", "30");
    doc.SavePoint();
    ASSERT_EQ(doc.lastMoveData, snapshot);

    board.ProcessUndo();
    EXPECT_TRUE(board.GetBlockData(1, 1)->isFilled);
    EXPECT_FALSE(board.GetBlockData(2, 2)->isFilled);
    EXPECT_FALSE(cells.Cell(2, 2)->HasLabel()) << "no label outlives its entry";
    EXPECT_EQ(cells.Cell(1, 1)->label, "8");
    ASSERT_EQ(board.bombPlacingDetails.size(), 1u);
    EXPECT_TRUE(board.itemPlacingDetails.empty());
    EXPECT_EQ(score, 10);
    EXPECT_EQ(added, 60);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(undoHidden, 1);
    EXPECT_EQ(doc.SerializeDocument(), snapshot);
    EXPECT_EQ(doc.currentMoveData, snapshot);
    // Restoring uses up the saved move, so the next ProcessUndo finds nothing to restore and takes
    // the path that empties the board and zeroes the score.
    EXPECT_TRUE(doc.lastMoveData.empty());

    board.ProcessUndo();
    for (const BlockData& cell : board.BlockList) {
        EXPECT_FALSE(cell.isFilled);
        EXPECT_EQ(ColourInDocument(doc, cell.rowId, cell.columnId), "NONE");
    }
    EXPECT_EQ(score, 0);
    EXPECT_EQ(doc.GetHeader("currentScore", "score"), "0");
    EXPECT_EQ(revives, 1) << "the tray keeps its shapes";
    EXPECT_EQ(added, 60);
    EXPECT_EQ(undoHidden, 2);
}

using BoardTheme = BoardTest;

TEST_F(BoardTheme, RetintsEmptyCellsOnlyAndUsesTheNewTintForLaterEmpties) {
    board.PlaceShape(ShapeOf({{0, 0}}), 0, 0);
    board.AddBomb(*board.GetBlockData(0, 0), 6);
    board.PlaceShape(ShapeOf({{0, 0}}), 0, 1);
    const Color hint{0.2f, 0.4f, 0.6f, 0.5f};
    // An empty cell whose tint differs from the board's current empty colour. The theme change
    // must leave it alone, so being empty is not enough to be retinted.
    cells.Cell(0, 2)->SetTint(hint);

    board.OnThemeChanged(true);
    EXPECT_EQ(board.blockColor, board.ThemeColors[0]);
    EXPECT_EQ(cells.Cell(5, 5)->tint, board.ThemeColors[0]);
    EXPECT_EQ(cells.Cell(0, 0)->tint, kWhite);
    EXPECT_EQ(cells.Cell(0, 1)->tint, kWhite);
    EXPECT_EQ(cells.Cell(0, 2)->tint, hint);

    // Emptied after the change, this cell takes the new colour, and so the next change recolours
    // it with the other empty cells.
    board.EmptyCell(*board.GetBlockData(0, 1));
    EXPECT_EQ(cells.Cell(0, 1)->tint, board.ThemeColors[0]);
    board.OnThemeChanged(false);
    EXPECT_EQ(cells.Cell(0, 1)->tint, board.ThemeColors[1]);
    EXPECT_EQ(cells.Cell(5, 5)->tint, board.ThemeColors[1]);
}

using BoardPieces = BoardTest;

TEST_F(BoardPieces, BombsAndCoinsLiveOnCellsAndInTheDocument) {
    board.PlaceShape(ShapeOf({{0, 0}, {0, 1}}), 4, 4);
    board.AddBomb(*board.GetBlockData(4, 4), 9);
    board.AddItem(*board.GetBlockData(4, 5), 4);
    EXPECT_EQ(doc.FindCellElement("bomb", 4, 4).attribute("number").as_int(), 9);
    EXPECT_EQ(doc.FindCellElement("item", 4, 5).attribute("number").as_int(), 4);
    EXPECT_EQ(cells.Cell(4, 4)->sprite, "dynamite");
    EXPECT_EQ(cells.Cell(4, 5)->sprite, "coin");

    // Taking the bomb away clears the whole cell: sprite, label, list entry and bomb element.
    EXPECT_TRUE(board.RemoveBombAt(4, 4));
    EXPECT_FALSE(board.RemoveBombAt(4, 4)) << "nothing left to defuse";
    EXPECT_EQ(cells.Cell(4, 4)->sprite, "cell_empty");
    EXPECT_FALSE(cells.Cell(4, 4)->HasLabel());
    EXPECT_FALSE(doc.FindCellElement("bomb", 4, 4));

    // The return value is the coin's counter; nullopt for a cell without a coin keeps that apart
    // from a count of 0.
    EXPECT_EQ(board.RemoveItemAt(4, 5), 4);
    EXPECT_EQ(board.RemoveItemAt(4, 5), std::nullopt);
    EXPECT_FALSE(doc.FindCellElement("item", 4, 5));
    EXPECT_TRUE(board.bombPlacingDetails.empty());
    EXPECT_TRUE(board.itemPlacingDetails.empty());
}

}  // namespace
}  // namespace tf::test
