/*
 * Tests the coins that appear on filled cells during a game: how much each is worth, when and
 * where one is placed, and how it is paid out when its line clears. Some tests call the placement
 * step directly with a chosen move count, while others drag a shape so that the whole move runs.
 * Coins are checked in the board's list, on the cell and in the saved document, which have to
 * agree.
 */
#include <map>

#include "grid/GamePlayTestSupport.h"
#include "support/LogCapture.h"

namespace tf::test {
namespace {

class CoinCells : public GridScreenTest {
  protected:
    void OpenClassic() { Open(GameMode::classic); }
    int Coins() const { return static_cast<int>(game->Board().itemPlacingDetails.size()); }
    bool IsCoin(int row, int column) { return Board().FindItem(row, column) != nullptr; }
    bool InDocument(int row, int column) {
        return static_cast<bool>(GameDataManager::Instance().FindCellElement("item", row, column));
    }
};

struct CoinRange {
    GameMode mode;
    int score;
    int low, high;
};

TEST_F(CoinCells, CoinsPerPickupFollowTheModeAndTheTrayLevel) {
    OpenClassic();
    const CoinRange cases[] = {
        {GameMode::classic, 500, 1, 1},    {GameMode::classic, 5000, 2, 2}, {GameMode::classic, 50000, 3, 4},
        {GameMode::classic, 200000, 3, 4}, {GameMode::bomb, 0, 2, 2},       {GameMode::bomb, 5000, 3, 5},
        {GameMode::plus, 50000, 3, 6},     {GameMode::plus, 200000, 3, 6},  {GameMode::timer, 1000, 2, 2},
        {GameMode::timer, 5000, 3, 4},     {GameMode::timer, 50000, 4, 6},
    };
    for (const CoinRange& c : cases) {
        SCOPED_TRACE(std::string(ModeName(c.mode)) + " at " + std::to_string(c.score));
        GameState::Get().gamePlayMode = c.mode;
        // The amount depends on the tray's level, not directly on the score: 500 gives level 0,
        // 5000 level 1, 50000 level 2 and 200000 level 3. The mode must be set as well, since the
        // same level pays differently in each.
        Tray().SetBlockProbabilityIndex(c.score);
        std::set<int> seen;
        // The widest range has four values. If they are equally likely, the chance that 300 draws
        // miss a given one is 0.75 to the power 300, which is negligible.
        for (int i = 0; i < 300; ++i) seen.insert(game->GetCoinNum());
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << "every value of the range occurs";
    }
}

TEST_F(CoinCells, ACoinComesEveryTenthMoveWhileFewerThanThreeLie) {
    OpenClassic();
    CapturedLog log;
    // The coin message is counted below, so debug output has to be on. The level is set back
    // afterwards to keep later tests unaffected.
    spdlog::set_level(spdlog::level::debug);
    // Column 9 stays empty, so the row is not complete and offers nine filled cells for coins.
    FillRow(5, {9});
    // Move 10 is due but three coins already lie there, move 20 brings the third, move 15 is not a
    // multiple of ten, and move 30 starts from none. Two cases place a coin, hence two log
    // messages.
    struct Case {
        int moves, coinsBefore, coinsAfter;
    } cases[] = {{10, 3, 3}, {20, 2, 3}, {15, 0, 0}, {30, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("move " + std::to_string(c.moves) + " with " + std::to_string(c.coinsBefore));
        Board().ClearItemEntries();
        for (int i = 0; i < c.coinsBefore; ++i) Board().AddItem(At(5, i), 1);
        game->TotalMoves = c.moves;
        game->PlaceItem();
        EXPECT_EQ(Coins(), c.coinsAfter);
    }
    spdlog::set_level(spdlog::level::info);
    EXPECT_EQ(log.Count("Coin Counter :1"), 2) << log.Text();
    for (const ItemModedetails& item : Board().itemPlacingDetails) {
        BlockData& cell = At(item.block.rowId, item.block.columnId);
        EXPECT_TRUE(cell.isFilled);
        EXPECT_EQ(cell.block->SpriteName(), Board().coinImage);
        EXPECT_TRUE(cell.block->HasLabel());
        EXPECT_TRUE(InDocument(item.block.rowId, item.block.columnId));
    }
}

TEST_F(CoinCells, OnlyAFilledCellWithoutBombOrCoinTakesOne) {
    OpenClassic();
    // The count stays at 10 for the whole test, so a coin is due at each call and only the state
    // of the cells decides the result.
    game->TotalMoves = 10;
    game->PlaceItem();
    EXPECT_EQ(Coins(), 0) << "an empty board has no cell for a coin";
    Fill({{2, 2}, {7, 7}});
    // The bomb rules out (2, 2), which leaves (7, 7) as the one possible cell.
    Board().AddBomb(At(2, 2), 6);
    game->PlaceItem();
    ASSERT_EQ(Coins(), 1);
    EXPECT_TRUE(IsCoin(7, 7));
    game->PlaceItem();
    EXPECT_EQ(Coins(), 1) << "the only free filled cell already carries a coin";
}

TEST_F(CoinCells, TheTenthPlacementOfAGamePutsACoinOnTheBoard) {
    OpenClassic();
    Fill({{0, 0}, {0, 1}, {9, 9}});
    // The drop itself raises the count to 10, so this covers the real path through a move and not
    // just the placement step.
    game->TotalMoves = 9;
    SetOnlySlot(0, "Dot1");
    Drag(0, 5, 5);
    Seconds(2);
    EXPECT_EQ(game->TotalMoves, 10);
    EXPECT_EQ(Coins(), 1);
    SetOnlySlot(0, "Dot1");
    Drag(0, 6, 6);
    Seconds(2);
    EXPECT_EQ(Coins(), 1) << "move 11 places none";
}

TEST_F(CoinCells, ACoinWhereAFullRowAndColumnCrossPaysOnce) {
    std::vector<std::pair<int, Vec2>> payouts;
    OpenClassic();
    GridHooks::Get().startTipCoin = [&](int coins, Vec2 start) { payouts.push_back({coins, start}); };
    // Row 4 lacks only column 9 and column 4 is full, so the dot dropped at (4, 9) clears both.
    // The coin at (4, 4) belongs to both lines but must pay its 5 once; the coin at (0, 4) pays 2
    // through the column.
    FillRow(4, {9});
    FillColumn(4);
    Board().AddItem(At(4, 4), 5);
    Board().AddItem(At(0, 4), 2);
    SetOnlySlot(0, "Dot1");
    Drag(0, 4, 9);
    Seconds(2);
    ASSERT_EQ(payouts.size(), 2u);
    // Keyed by start position so that the order of the payouts does not matter. Vec2 is given an
    // explicit ordering, by x and then y, and at() throws if no payout started from the expected
    // cell.
    const std::map<Vec2, int, bool (*)(Vec2, Vec2)> byStart(
        {{payouts[0].second, payouts[0].first}, {payouts[1].second, payouts[1].first}},
        [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    EXPECT_EQ(byStart.at(CellNode(4, 4)->LocalPosition()), 5);
    EXPECT_EQ(byStart.at(CellNode(0, 4)->LocalPosition()), 2);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(InDocument(4, 4));
    EXPECT_FALSE(At(4, 4).block->HasLabel());
    EXPECT_FALSE(At(4, 4).isFilled);
}

}  // namespace
}  // namespace tf::test
