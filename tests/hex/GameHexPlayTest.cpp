#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/GameController.h"
#include "hex/HexLines.h"
#include "hex/HexTestSupport.h"
#include "profile/PlayerInfo.h"
#include "support/LogCapture.h"

namespace tf::test {
namespace {

using HexPlay = HexScreenTest;

// The column of constant column 4 (rows 0 to 8) and the row 4 cross at (4, 4).
std::vector<std::pair<int, int>> Column4() {
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < 9; ++r) out.push_back({r, 4});
    return out;
}

// A placement scores its cells or its lines, never both; lines score 50 L (L + 1) with the tip
// and the sounds by L, and a crossing cell is cleared once.
TEST_F(HexPlay, APlacementScoresItsCellsOrItsLines) {
    struct Case {
        const char* what;
        std::vector<Cell> filled;
        const char* shape;
        Cell anchor;
        int points;
        bool tip;
        std::vector<std::pair<AudioType, float>> sounds;
        int filledAfter;
    };
    Open();
    std::vector<Cell> rowAndColumn = Row(4, {4});
    for (Cell c : Column4())
        if (c != Cell{4, 4}) rowAndColumn.push_back(c);
    const Case cases[] = {
        {"five cells, no line", {}, "Bar5E", {4, 4}, 50, false, {}, 5},
        {"one row", Row(0, {8}), "Hex1", {0, 8}, 100, true, {{AudioType::singleLine, 1}}, 0},
        {"a row and a slanted line",
         rowAndColumn,
         "Hex1",
         {4, 4},
         300,
         true,
         {{AudioType::doubleLine, 1}, {AudioType::combo_5_good, 0.5f}},
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Tray().ResetGame();
        Seconds(0.6);
        Fill(k.filled);
        SetOnlySlot(0, k.shape);
        Sounds();
        Drag(0, k.anchor.first, k.anchor.second);
        if (k.points == 50) {
            // The count climbs in steps of a tenth of the points, one step a frame.
            EXPECT_EQ(ScoreText(), "0");
            Frames(1);
            EXPECT_EQ(ScoreText(), "5");
            Frames(1);
            EXPECT_EQ(ScoreText(), "10");
        }
        Seconds(0.6);
        Node* tip = game->node().Find(GameHexPlay::kTip);
        EXPECT_EQ(tip->ActiveSelf(), k.tip);
        if (k.tip) {
            EXPECT_EQ(TextOf(GameHexPlay::kTip), std::to_string(k.points));
        }
        Seconds(1.5);
        EXPECT_EQ(GameHexPlay::Score(), k.points);
        EXPECT_EQ(ScoreText(), std::to_string(k.points));
        EXPECT_EQ(FilledCount(), k.filledAfter);
        auto played = Sounds();
        EXPECT_EQ(played.front().first, Clip(AudioType::placeBlock));
        std::vector<std::pair<std::string, float>> rest(played.begin() + 1, played.end());
        std::vector<std::pair<std::string, float>> want;
        for (auto [type, volume] : k.sounds) want.push_back({Clip(type), volume});
        EXPECT_EQ(rest, want);
        EXPECT_EQ(Context::Current().prefs().GetInt("lastscore_hexa", -1), k.points);
    }
    EXPECT_EQ(Context::Current().prefs().GetInt("bestscore_hexa", 0), 300);
    EXPECT_EQ(GameController::IsHighScore(), 1);
}

TEST(HexTray, ThreeProbabilityLevels) {
    struct Case {
        int score, level;
    } cases[] = {{0, 0}, {2000, 0}, {2001, 1}, {10000, 1}, {10001, 2}, {1000000, 2}};
    for (auto k : cases) EXPECT_EQ(BlockHexTrayManager::ProbabilityLevel(k.score), k.level) << k.score;
}

// The pool is appended to, never cleared, until a reset.
TEST_F(HexPlay, ThePoolGrowsWithEachLevelUntilAReset) {
    Open();
    auto counts = [this] {
        std::map<int, int> n;
        for (int t : Tray().ProbabilityPool) ++n[t];
        return n;
    };
    auto weights = [this](std::initializer_list<std::pair<int, int>> levelsTimes) {
        std::map<int, int> n;
        for (size_t t = 0; t < Tray().blockList.size(); ++t)
            for (auto [level, times] : levelsTimes)
                if (int w = Tray().blockList[t].blockProbability[static_cast<size_t>(level)] * times)
                    n[static_cast<int>(t)] += w;
        return n;
    };
    EXPECT_EQ(counts(), weights({{0, 2}}));
    Tray().SetBlockProbabilityIndex(2001);
    EXPECT_EQ(counts(), weights({{0, 2}, {1, 1}}));
    Tray().SetBlockProbabilityIndex(2500);  // same level: nothing appended
    EXPECT_EQ(counts(), weights({{0, 2}, {1, 1}}));
    Tray().ResetGame();
    EXPECT_EQ(counts(), weights({{0, 2}}));
}

TEST_F(HexPlay, SlotNamesAreNeverKeptInTheDocument) {
    Open();
    ASSERT_EQ(Tray().FilledSlotCount(), 3);
    SetSlot(0, "Hex1");
    Drag(0, 4, 4);
    Seconds(0.5);
    EXPECT_EQ(Tray().FilledSlotCount(), 2);
    for (const char* slot : {"suggestedObject1", "suggestedObject2", "suggestedObject3"})
        EXPECT_EQ(Doc().GetHeader(slot, "objectName"), "") << slot;
}

// Coins come on moves 9, 18, 27 ..., never a fourth, and pay by the tray level.
TEST_F(HexPlay, CoinCellsComeEveryNinthMoveAtMostThree) {
    Open();
    Fill(Row(8, {0}));
    struct Case {
        int movesBefore;
        size_t coinsAfter;
    } cases[] = {{7, 0}, {8, 1}, {16, 1}, {17, 2}, {26, 3}};
    int column = 1;
    for (auto k : cases) {
        if (k.movesBefore == 26) {  // a third coin by hand, so move 27 finds three
            for (const BlockData& c : Board().BlockList)
                if (c.isFilled && !Board().FindItem(c.rowId, c.columnId)) {
                    Board().AddItem(At(c.rowId, c.columnId), 1);
                    break;
                }
        }
        game->TotalMoves = k.movesBefore;
        SetOnlySlot(0, "Hex1");
        Drag(0, 3, column++);
        Seconds(0.3);
        EXPECT_EQ(game->TotalMoves, k.movesBefore + 1);
        EXPECT_EQ(Board().itemPlacingDetails.size(), k.coinsAfter) << "move " << k.movesBefore + 1;
    }
    for (const ItemModedetails& item : Board().itemPlacingDetails) EXPECT_EQ(item.counter, 1);  // level 0
    // Clearing row 8 pays each of its coin cells' one coin through the fly-in.
    int onRow = 0;
    for (const ItemModedetails& item : Board().itemPlacingDetails) onRow += item.block.rowId == 8;
    ASSERT_GE(onRow, 1);
    const int before = PlayerInfo::Instance().Coin();
    SetOnlySlot(0, "Hex1");
    Drag(0, 8, 0);
    Seconds(2.5);
    EXPECT_EQ(PlayerInfo::Instance().Coin(), before + onRow);
    EXPECT_EQ(PlayerInfo::Instance().PickupCoin(), onRow);
    for (const ItemModedetails& item : Board().itemPlacingDetails) EXPECT_NE(item.block.rowId, 8);
}

TEST_F(HexPlay, CoinCountsFollowTheLevel) {
    Open();
    std::map<int, std::set<int>> seen;
    for (int level = 0; level < 3; ++level)
        for (int i = 0; i < 200; ++i) {
            Tray().blockProbabilityIndex = level;
            seen[level].insert(game->GetCoinNum());
        }
    EXPECT_EQ(seen[0], (std::set<int>{1}));
    EXPECT_EQ(seen[1], (std::set<int>{1, 2}));
    EXPECT_EQ(seen[2], (std::set<int>{1, 2, 3}));
}

TEST_F(HexPlay, TwoQuickReleasesPlaceOnce) {
    Open();
    SetOnlySlot(0, "Bar2E");
    Sounds();
    Drag(0, 4, 4, false);
    PointerEvent up;
    up.position = CellNode(4, 4)->CanvasPosition();
    game->OnPointerUp(up);
    game->OnPointerUp(up);
    Seconds(0.5);
    EXPECT_EQ(FilledCount(), 2);
    int placed = 0;
    for (auto& [path, v] : Sounds()) placed += path == Clip(AudioType::placeBlock);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(game->TotalMoves, 1);
    EXPECT_FALSE(game->isBeginingPlace);
}

// The hammer: an empty cell keeps it armed, a coin cell too; a filled cell empties 0.8 s later,
// with no points and no document write.
TEST_F(HexPlay, TheHammerClearsOneFilledCell) {
    Open();
    Fill({{4, 4}, {4, 5}});
    Board().AddItem(At(4, 5), 2);
    GameState& state = GameState::Get();
    state.EnableItem = true;
    game->ItemCleanBlock(CellNode(3, 3));
    EXPECT_TRUE(state.EnableItem);
    game->ItemCleanBlock(CellNode(4, 5));
    EXPECT_TRUE(state.EnableItem);
    const std::string docBefore = Doc().SerializeDocument();
    game->ItemCleanBlock(CellNode(4, 4));
    EXPECT_FALSE(state.EnableItem);
    Seconds(0.7);
    EXPECT_TRUE(At(4, 4).isFilled);
    Seconds(0.2);
    EXPECT_FALSE(At(4, 4).isFilled);
    EXPECT_EQ(At(4, 4).block->SpriteName(), "hexcell_empty");
    EXPECT_EQ(GameHexPlay::Score(), 0);
    EXPECT_EQ(Doc().SerializeDocument(), docBefore);
}

// A revive restores the previous move and deals three single hexes; a second restore in a row
// finds no snapshot and empties the board with the score.
// The best follows the score only after its count-up, so a losing move that sets a record hands
// over its own score as the best.
TEST_F(HexPlay, ALosingRecordMoveHandsOverItsScoreAsTheBest) {
    Open();
    const std::set<Cell> holes = {{0, 6}, {1, 4}, {1, 7}, {2, 2}, {2, 5}, {2, 8}, {3, 3},
                                  {3, 6}, {4, 1}, {4, 4}, {4, 7}, {5, 2}, {5, 4}, {5, 5},
                                  {6, 0}, {6, 3}, {6, 6}, {7, 1}, {7, 4}, {8, 2}};
    std::vector<Cell> filled;
    for (const BlockData& cell : Board().BlockList)
        if (!holes.count({cell.rowId, cell.columnId})) filled.push_back({cell.rowId, cell.columnId});
    Fill(filled);
    SetOnlySlot(1, "Bar2SE");
    SetSlot(0, "Bar3E");
    SetSlot(2, "Bar3SW");
    GameHexPlay::BestScore(GameHexPlay::Score());
    const int best = GameHexPlay::BestScore();
    const int offers = Opens(UIScreens::ReviveNewPopup);
    Drag(1, 4, 4);
    Seconds(0.1);
    ASSERT_EQ(Opens(UIScreens::ReviveNewPopup), offers + 1) << "no room left";
    EXPECT_GT(GameController::currentscore(), best);
    EXPECT_EQ(GameController::currentbestscore(), GameController::currentscore());
}

TEST_F(HexPlay, ReviveRestoresThePreviousMoveThenEmpties) {
    Open();
    SetOnlySlot(0, "Bar2E");
    Drag(0, 4, 4);
    Seconds(0.5);
    SetOnlySlot(0, "Bar3E");
    Drag(0, 6, 3);
    Seconds(0.5);
    ASSERT_EQ(FilledCount(), 5);
    game->Revive();
    EXPECT_EQ(FilledCount(), 2);
    EXPECT_EQ(GameHexPlay::Score(), 20);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Tray().Slot(i));
        EXPECT_EQ(Tray().Slot(i)->name, "Hex1(Clone)");
    }
    game->Revive();
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_EQ(GameHexPlay::Score(), 0);
    EXPECT_EQ(ScoreText(), "0");
    EXPECT_EQ(Tray().FilledSlotCount(), 3);
}

// A clear of two lines runs past 0.2 s: the move's save waits for its score, so the snapshot never
// holds a half-cleared board or the score before the lines.
TEST_F(HexPlay, TheSavePointAfterATwoLineClearHoldsTheClearedBoard) {
    Open();
    std::vector<Cell> cells = Row(4, {4});
    for (Cell c : Column4())
        if (c != Cell{4, 4}) cells.push_back(c);
    Fill(cells);
    SetOnlySlot(0, "Hex1");
    const std::string before = Doc().currentMoveData;
    Drag(0, 4, 4);
    Seconds(0.25);
    EXPECT_EQ(Doc().currentMoveData, before);  // not yet: the clear still runs
    Seconds(1);
    EXPECT_EQ(Doc().lastMoveData, before);  // one save for the placement
    pugi::xml_document saved;
    ASSERT_TRUE(GameDataManager::ParseDocument(Doc().currentMoveData, saved, "snapshot"));
    EXPECT_STREQ(saved.document_element().child("currentScore").attribute("score").value(), "300");
    for (pugi::xml_node b = saved.document_element().child("block"); b; b = b.next_sibling("block"))
        EXPECT_STREQ(b.child("color").attribute("color").value(), "NONE");
    // Stored at once, so a killed game comes back at this move.
    EXPECT_EQ(Context::Current().prefs().GetString("NewGameDatahexa", ""), Doc().SerializeDocument());
}

// A quit between a move and its save point keeps the move's score with its board.
TEST_F(HexPlay, AQuitBeforeTheSavePointKeepsTheMovesScore) {
    Open();
    SetOnlySlot(0, "Bar5E");
    Drag(0, 4, 4);
    Seconds(0.05);
    ASSERT_EQ(GameHexPlay::Score(), 50);
    GameDataManager::Instance().SaveData();
    pugi::xml_document stored;
    ASSERT_TRUE(GameDataManager::ParseDocument(Context::Current().prefs().GetString("NewGameDatahexa", ""),
                                               stored, "stored"));
    EXPECT_STREQ(stored.document_element().child("currentScore").attribute("score").value(), "50");
}

// The tray is never empty when the screen shows: a reset whose screen is hidden and shown again
// still deals, and a reset deal never writes into another mode's game.
TEST_F(HexPlay, AResetTrayIsDealtWhateverHappensToTheScreen) {
    Open();
    Tray().ResetGame();
    ui->PushScreen(UIScreens::MainScreenUI);
    ui->PushScreen(UIScreens::GamePlayHexUI);
    Seconds(0.6);
    EXPECT_EQ(Tray().FilledSlotCount(), 3);

    Tray().ResetGame();
    GameState::Get().gamePlayMode = GameMode::classic;
    Doc().ResetGameData();
    const std::string classic = Doc().SerializeDocument();
    Seconds(1.5);
    EXPECT_EQ(Doc().SerializeDocument(), classic);
    EXPECT_EQ(Tray().FilledSlotCount(), 0);
    GameState::Get().gamePlayMode = GameMode::hexa;
    ui->PushScreen(UIScreens::GamePlayHexUI);
    Frames(1);
    EXPECT_EQ(Tray().FilledSlotCount(), 3);
}

TEST_F(HexPlay, TheMoveCountSurvivesReopening) {
    Open();
    SetOnlySlot(0, "Hex1");
    Drag(0, 4, 4);
    Seconds(0.5);
    EXPECT_EQ(game->TotalMoves, 1);
    ui->PushScreen(UIScreens::MainScreenUI);
    GameDataManager::Instance().CheckForLastStatus();
    ui->PushScreen(UIScreens::GamePlayHexUI);
    Seconds(0.6);
    EXPECT_EQ(game->TotalMoves, 1);
    EXPECT_TRUE(At(4, 4).isFilled);  // the board comes back from the stored game
}

// Stored bombs are not part of the hexa game; a coin count outside 1 to 3 is dropped with a log
// line and the cell stays filled in its colour.
TEST_F(HexPlay, ForeignStoredEntriesAreDropped) {
    GameState::Get().gamePlayMode = GameMode::hexa;
    Doc().ResetGameData();
    Doc().createBlockElement(4, 4, "BLUE");
    Doc().createItemElement(4, 4, 7);
    Doc().createBlockElement(4, 5, "GREEN");
    Doc().createItemElement(4, 5, 2);
    Doc().createBlockElement(5, 5, "RED");
    Doc().createBombElement(5, 5, 4);
    CapturedLog log;
    Open();
    ASSERT_EQ(Board().itemPlacingDetails.size(), 1u);
    EXPECT_EQ(Board().itemPlacingDetails[0].counter, 2);
    EXPECT_TRUE(Board().bombPlacingDetails.empty());
    EXPECT_TRUE(At(4, 4).isFilled);
    EXPECT_EQ(At(4, 4).block->SpriteName(), "hexcell_blue");
    EXPECT_FALSE(At(4, 4).block->HasLabel());
    EXPECT_EQ(At(5, 5).block->SpriteName(), "hexcell_red");
    EXPECT_FALSE(At(5, 5).block->HasLabel());
    EXPECT_EQ(At(4, 5).block->SpriteName(), "hexcell_coin");
    EXPECT_FALSE(Doc().FindCellElement("item", 4, 4));
    EXPECT_FALSE(Doc().FindCellElement("bomb", 5, 5));
    EXPECT_TRUE(log.Contains("holds 7 coins; dropped"));
}

// Space takes the next shape, the arrows steer it with the preview, Enter places it, Back returns it.
TEST_F(HexPlay, KeysTakeSteerAndPlaceAShape) {
    Open();
    SetOnlySlot(1, "Bar2E");
    Key(Key::Space);
    EXPECT_TRUE(game->blockSelected);
    EXPECT_EQ(game->KeyCursor(), Cell(4, 4));
    EXPECT_EQ(game->hintColorBlocks, (std::vector<Cell>{{4, 4}, {4, 5}}));
    Key(Key::Right);
    Key(Key::Up);
    EXPECT_EQ(game->KeyCursor(), Cell(3, 6));
    EXPECT_EQ(game->hintColorBlocks, (std::vector<Cell>{{3, 6}, {3, 7}}));
    Key(Key::Back);
    EXPECT_FALSE(game->blockSelected);
    Node* shape = game->TrayView()->ShapeIn(1);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->anchoredPosition, Vec2(0, 0));
    EXPECT_FLOAT_EQ(shape->localScale.x, 0.6f);
    EXPECT_TRUE(game->hintColorBlocks.empty());
    Key(Key::Space);
    Key(Key::Enter);
    Seconds(0.5);
    EXPECT_TRUE(At(3, 6).isFilled);
    EXPECT_TRUE(At(3, 7).isFilled);
    EXPECT_EQ(GameHexPlay::Score(), 20);
}

// On the real board a walk that leaves the index space at column -1 meets no cell; it never reads
// the previous row's last cell through the board's index.
TEST_F(HexPlay, AWalkPastColumnZeroIsAMiss) {
    Open();
    Tray().ResetGame();
    Fill({{3, 1}, {4, 0}});
    std::vector<Cell> cells;
    EXPECT_TRUE(HexLines::SlantedLine(Board(), RowColumnData{3, 1, 1, -1, 8, 8}, cells));
    EXPECT_EQ(cells, (std::vector<Cell>{{3, 1}, {4, 0}}));
    EXPECT_EQ(Board().BlockList.size(), 61u);
    EXPECT_EQ(Board().BlockList.back().blockId, 60);  // ids count existing cells on a reset
}

}  // namespace
}  // namespace tf::test
