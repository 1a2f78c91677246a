/*
 * Tests the board model on its own, with no scene or preferences: which cells a piece covers, when
 * a drop matches, when the board is complete, how placements are saved and where hints go. Levels
 * come from short texts through MustParse, and a TileRegion loads them together with an optional
 * saved placement. The geometry tests compare against drawn positions, because a hex column's
 * parity shifts its tiles by half a height. The hint tests share one level that contains identical
 * pieces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "jigsaw/TileRegion.h"

namespace tf::jigsaw {
namespace {

// A text that does not parse fails the test with the parser's reason and yields an empty level, so
// the caller can carry on.
GameLevel MustParse(const std::string& positions, const std::string& pieces) {
    std::string reason;
    auto level = GameLevel::Parse(positions, pieces, reason);
    EXPECT_TRUE(level) << reason;
    return level.value_or(GameLevel{});
}

// The cell whose drawing position is `p` (TilePosition inverted).
HexPos CellAt(Vec2 p) {
    // Columns are 1.5 edges apart with the first centre at 1 edge, and odd columns sit half a
    // height higher. Cell (3,2) is drawn at 5.5 edges and 3 heights: (5.5 - 1) / 1.5 = 3, and 3 -
    // 1 = 2.
    int x = static_cast<int>(std::lround((p.x / kTileEdge - 1.0f) / 1.5f));
    float row = p.y / kTileHeight - (IsOdd(x) ? 1.0f : 0.5f);
    return {x, static_cast<int>(std::lround(row))};
}

TEST(JigsawMatchPositions, CoveredCellsAreUnderTheTilesAtBothParities) {
    // An even and an odd centre are combined with offsets to both sides and anchors of both
    // parities, since the row shift depends on whether the column parity changes.
    for (int centreX : {4, 5})
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy : {-1, 0, 1}) {
                // This offset would give the piece its centre cell twice.
                if (dx == 0 && dy == 0) continue;
                HexPos c{centreX, 4};
                PieceDef def{{c, {c.x + dx, c.y + dy}}, {0, 0}, false};
                Piece piece = Piece::FromDef(0, def);
                for (int ax : {6, 7, 8, 9}) {
                    HexPos anchor{ax, 4};
                    auto cells = TileRegion::GetMatchPositions(anchor, piece);
                    ASSERT_EQ(cells.size(), 2u);
                    EXPECT_EQ(cells[0], anchor);
                    // Moves the second tile by the same distance on screen as the centre. The cell
                    // found under it is the expected one, independent of the row arithmetic being
                    // tested.
                    Vec2 drawn = TilePosition(anchor) + (TilePosition(def.cells[1]) - TilePosition(c));
                    HexPos expected = CellAt(drawn);
                    EXPECT_EQ(cells[1], expected)
                        << "centre x " << centreX << " dx " << dx << " dy " << dy << " anchor x " << ax;
                }
            }
}

TEST(JigsawMatchPositions, OddNegativeOffsetMovesWithTheColumn) {
    // Centre (2,2), cell (1,2), moved to (3,2): the tile is drawn over (2,3).
    Piece piece = Piece::FromDef(0, PieceDef{{{2, 2}, {1, 2}}, {0, 0}, false});
    // In heights, (2,2) is at 2.5 and (1,2) at 3, so the second tile sits half a height up. The
    // anchor (3,2) is at 3, which puts that tile at 3.5 in column 2, the centre of row 3.
    auto cells = TileRegion::GetMatchPositions({3, 2}, piece);
    EXPECT_EQ(cells[1], (HexPos{2, 3}));
}

TEST(JigsawCheckMatch, NearestFreeSlotWithinFourTenthsOfAWorldUnit) {
    GameLevel level = MustParse("0,0|0,1|0,2", "0,0-0,1-0,0");
    struct Case {
        float offset, scale;
        bool match;
    };
    // The distance is multiplied by the scale and must stay below 40: 77.9 * 0.5 = 38.95 matches,
    // while 80 * 0.5 = 40 does not.
    for (Case c : {Case{39.0f, 1.0f, true}, Case{40.0f, 1.0f, false}, Case{77.9f, 0.5f, true},
                   Case{80.0f, 0.5f, false}}) {
        TileRegion region;
        region.Load(level, {});
        Piece& p = region.pieces[0];
        // Left of (0,1): (0,0) and (0,2) are farther, so (0,1) is the nearest slot.
        Vec2 centre = TilePosition({0, 1}) - Vec2{c.offset, 0};
        EXPECT_EQ(region.CheckMatch(p, centre, c.scale), c.match) << c.offset << " at " << c.scale;
        // A match lists both cells the pair would cover, not just the nearest slot.
        EXPECT_EQ(p.matches.size(), c.match ? 2u : 0u);
    }
}

TEST(JigsawCheckMatch, CellsOffTheBoardOrCoveredDoNotMatch) {
    GameLevel level = MustParse("0,0|0,1|0,2", "0,0-0,1-0,0|0,2-0,0");
    TileRegion region;
    region.Load(level, {});
    EXPECT_FALSE(region.CheckMatch(region.pieces[0], TilePosition({0, 2}), 1));  // (0,3) is no slot
    region.PlaceOnBoard(region.pieces[1], {{0, 2}});
    EXPECT_FALSE(region.CheckMatch(region.pieces[0], TilePosition({0, 1}), 1));  // (0,2) is covered
    // The pair needs (0,0) and (0,1), and both are still free.
    EXPECT_TRUE(region.CheckMatch(region.pieces[0], TilePosition({0, 0}), 1));
}

TEST(JigsawCompletion, FixedCellAndExtraPieceAreNeverNeeded) {
    // The third number in "2,0,1" makes a fixed cell, which goes to the stones, and the ending
    // "-r" marks an extra piece.
    GameLevel level = MustParse("0,0|0,1|1,0|1,1|2,0,1", "0,0-0,1-0,0|1,0-1,1-3,0|1,0-1,1-6,0-r");
    TileRegion region;
    region.Load(level, {});
    ASSERT_EQ(region.stones.size(), 1u);
    ASSERT_TRUE(region.pieces[2].isExtra);
    region.PlaceOnBoard(region.pieces[0], region.pieces[0].defaultPositions);
    EXPECT_FALSE(region.CheckGameComplete());
    region.PlaceOnBoard(region.pieces[1], region.pieces[1].defaultPositions);
    EXPECT_TRUE(region.CheckGameComplete());
    ASSERT_EQ(region.levelPrefs.piecesPrefs.size(), 2u);
    // A placement is stored as the position of the piece's first cell, here (1,0) for the cells
    // (1,0) and (1,1).
    EXPECT_EQ(region.levelPrefs.piecesPrefs[1].boardPosition, "1,0");
}

TEST(JigsawSavedPlacement, KeptOrDiscarded) {
    GameLevel level = MustParse("0,0|0,1|1,0|1,1|2,0,1", "0,0-0,1-0,0|1,0-1,1-3,0");
    struct Case {
        const char* text;
        size_t onBoard;
        const char* reason;  // part of it; "" when kept
    };
    // A placement is kept whole or dropped whole: one bad entry empties the board. Piece 0 at
    // (0,1) also needs (0,2), which the level does not have, and piece 1 at (2,0) meets the fixed
    // cell.
    const Case cases[] = {
        {R"({"piecesPrefs":[]})", 0, ""},
        {R"({"piecesPrefs":[{"id":1,"boardPosition":"1,0"}]})", 1, ""},
        {R"({"piecesPrefs":[{"id":0,"boardPosition":"0,0"},{"id":1,"boardPosition":"1,0"}]})", 2, ""},
        {R"({"piecesPrefs":[{"id":0,"boardPosition":"1,0"},{"id":1,"boardPosition":"1,0"}]})", 0,
         "two pieces"},
        {R"({"piecesPrefs":[{"id":0,"boardPosition":"0,1"}]})", 0, "no slot"},
        {R"({"piecesPrefs":[{"id":1,"boardPosition":"2,0"}]})", 0, "no slot"},
        {R"({"piecesPrefs":[{"id":7,"boardPosition":"0,0"}]})", 0, "not in the level"},
        {R"({"piecesPrefs":[{"id":0,"boardPosition":"0,0"},{"id":0,"boardPosition":"0,0"}]})", 0, "twice"},
        {R"({"piecesPrefs":[{"id":0,"boardPosition":"0;0"}]})", 0, "bad position"},
        {R"({"piecesPrefs":[{"id":0,"boardPosition":"-1,0"}]})", 0, "bad position"},
        {R"({"piecesPrefs":[{"id":"0","boardPosition":"0,0"}]})", 0, "entry"},
        {R"({"piecesPrefs":{"id":0}})", 0, "piecesPrefs"},
        {R"([1,2])", 0, "piecesPrefs"},
        {R"({"piecesPrefs":[{"id":0,)", 0, "malformed"},
    };
    for (const Case& c : cases) {
        std::string reason;
        auto prefs = LevelPrefs::FromJson(c.text, reason);
        TileRegion region;
        // Two stages can refuse a placement. FromJson rejects text it cannot read, and Load
        // rejects entries that do not suit this level, returning the reason.
        if (prefs) {
            reason = region.Load(level, *prefs);
        } else {
            region.Load(level, {});
        }
        size_t onBoard =
            std::count_if(region.pieces.begin(), region.pieces.end(), [](auto& p) { return p.OnBoard(); });
        EXPECT_EQ(onBoard, c.onBoard) << c.text;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.text << " gave '" << reason << "'";
        // Finding an empty string always succeeds, so the check above proves nothing for kept
        // placements; their reason must be empty.
        if (std::string(c.reason).empty()) {
            EXPECT_EQ(reason, "") << c.text;
        }
        // Counts covered slots separately from the pieces, so a discarded placement that left a
        // slot covered would show up.
        int covered = 0;
        for (auto& [pos, slot] : region.slots) covered += slot.hasCover ? 1 : 0;
        EXPECT_EQ(covered, region.TilesOnBoard()) << c.text;
    }
}

TEST(JigsawSavedPlacement, RoundTripsThroughItsJson) {
    LevelPrefs prefs;
    // The ids are out of order on purpose: the text must keep the order of the list. No level is
    // involved, so any position will do.
    prefs.piecesPrefs = {{2, "3,4"}, {0, "0,1"}};
    EXPECT_EQ(prefs.ToJson(),
              R"({"piecesPrefs":[{"id":2,"boardPosition":"3,4"},{"id":0,"boardPosition":"0,1"}]})");
    std::string reason;
    auto back = LevelPrefs::FromJson(prefs.ToJson(), reason);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->piecesPrefs[0].boardPosition, "3,4");
}

// Two identical vertical pairs A (id 0, column 0) and B (id 1, column 2), a unique triple (id 2)
// and an extra copy of the pair (id 3).
class JigsawHints : public ::testing::Test {
  protected:
    void SetUp() override {
        level =
            MustParse("0,0|0,1|2,0|2,1|4,0|4,1|4,2", "0,0-0,1-0,0|2,0-2,1-3,0|4,0-4,1-4,2-6,0|0,0-0,1-9,0-r");
        region.Load(level, {});
    }
    // Places a piece by its first cell without asking CheckMatch, so the caller must pick slots
    // that exist and are free.
    void Put(int id, HexPos at) {
        region.PlaceOnBoard(region.pieces[id], TileRegion::GetMatchPositions(at, region.pieces[id]));
    }
    GameLevel level;
    TileRegion region;
};

TEST_F(JigsawHints, IdenticalPiecesIncludeExtrasAndStartWithThePiece) {
    // The piece asked about comes first, followed by its twins in rising id order.
    EXPECT_EQ(region.FindSamePieces(0), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(region.FindSamePieces(1), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(region.FindSamePieces(2), (std::vector<int>{2}));
}

TEST_F(JigsawHints, TrayPiecesInLevelOrderWhenNothingLiesWrong) {
    ASSERT_TRUE(region.ShowHint());
    EXPECT_EQ(region.hintPieces.back().id, 0);
    EXPECT_EQ(region.hintPieces.back().center, (HexPos{0, 0}));
    ASSERT_TRUE(region.ShowHint());
    EXPECT_EQ(region.hintPieces.back().id, 1);
    EXPECT_EQ(region.hintPieces.back().center, (HexPos{2, 0}));
    // Each call moves on to a piece that has no ghost yet, so three calls use up the three regular
    // pieces.
    ASSERT_TRUE(region.ShowHint());
    EXPECT_EQ(region.hintPieces.back().id, 2);
    EXPECT_FALSE(region.ShowHint());  // the extra never gets one
}

TEST_F(JigsawHints, AGhostAvoidsAPlaceFilledByAnIdenticalPiece) {
    Put(1, {0, 0});  // B on A's place: right, they are identical
    // With the triple in place as well, piece 0 is the only regular piece left to hint.
    Put(2, {4, 0});
    ASSERT_TRUE(region.ShowHint());
    // A is in the tray; its own place is taken by B, so its ghost goes to B's place.
    EXPECT_EQ(region.hintPieces.back().id, 0);
    EXPECT_EQ(region.hintPieces.back().center, (HexPos{2, 0}));
}

TEST_F(JigsawHints, WrongPlaceOnTheBoardIsHintedBeforeTheTray) {
    Put(0, {4, 1});  // A in the triple's column: wrong
    ASSERT_TRUE(region.ShowHint());
    // Tray order alone would give piece 1 here, so getting piece 0 shows that the misplaced piece
    // is dealt with first.
    EXPECT_EQ(region.hintPieces.back().id, 0);
    EXPECT_EQ(region.hintPieces.back().center, (HexPos{0, 0}));
}

TEST_F(JigsawHints, NoGhostWhenEveryIdenticalPlaceIsFilled) {
    Put(0, {0, 0});
    Put(3, {2, 0});  // the extra fills B's place
    // B (tray) has no free place among identical pieces; the triple still has one.
    ASSERT_TRUE(region.ShowHint());
    // Piece 1 is passed over rather than ending the search, so the hint goes to the triple.
    EXPECT_EQ(region.hintPieces.back().id, 2);
    EXPECT_FALSE(region.ShowHint());
    // The refused call must not leave a ghost behind.
    EXPECT_EQ(region.hintPieces.size(), 1u);
}

}  // namespace
}  // namespace tf::jigsaw
