/*
 * Tests the rules around a jigsaw board: move counting, saving, unlocking, gifts, hints and error
 * reports. The fixture keeps the preferences, the game state and a map of level texts, and each
 * controller from Make works on those same objects. A new controller therefore acts like a restart
 * of the game, seeing only what earlier ones stored. The usual order is Choose, Make, Start, and
 * then Solve or single piece events.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "jigsaw/Const.h"
#include "jigsaw/MainController.h"
#include "support/LogCapture.h"
#include "support/TestContext.h"

namespace tf::jigsaw {
namespace {

// Four free cells, a fifth cell (2,0) whose third number makes it fixed, and two pairs that fill
// the free ones. The last pair of numbers in a piece is not one of its cells.
constexpr const char* kLevel = R"({"positions":"0,0|0,1|1,0|1,1|2,0,1","pieces":"0,0-0,1-0,0|1,0-1,1-3,0"})";

class JigsawController : public test::ContextTest {
  protected:
    // The loader looks in `levels` at call time, so a test can add or change a text after making
    // the controller. A path not in the map gives nullopt, which Start reports as missing.
    MainController Make() {
        return MainController(ctx->prefs(), state,
                              [this](const std::string& path) -> std::optional<std::string> {
                                  auto it = levels.find(path);
                                  if (it == levels.end()) return std::nullopt;
                                  return it->second;
                              });
    }
    // Call before Start. Every level chosen here gets the same board, so results depend on the
    // level number alone.
    void Choose(int world, int level) {
        state.chosenWorld = world;
        state.chosenLevel = level;
        levels[GameLevel::ResourcePath(world, level)] = kLevel;
    }
    // Reports each piece as arrived on its solution cells, skipping pick-up and drop. Each arrival
    // still counts as a move and saves.
    void Solve(MainController& mc) {
        for (auto& p : mc.region.pieces) mc.OnArrival(p, p.defaultPositions);
    }
    GameState state;
    std::map<std::string, std::string> levels;
};

TEST_F(JigsawController, StartCountsAMoveAndEachArrivalAnother) {
    Choose(1, 1);
    auto mc = Make();
    ASSERT_TRUE(mc.Start());
    EXPECT_EQ(ctx->prefs().GetInt("num_move_1_1"), 1);
    auto& p = mc.region.pieces[0];
    mc.OnPickUp(p);
    // False because two of the four free cells are still empty.
    EXPECT_FALSE(mc.OnArrival(p, p.defaultPositions));
    // One move for the start and one for the arrival; the pick-up adds none.
    EXPECT_EQ(ctx->prefs().GetInt("num_move_1_1"), 2);
    // Every arrival and pick-up is a save point.
    EXPECT_EQ(ctx->prefs().GetString("level_data_1_1"),
              R"({"piecesPrefs":[{"id":0,"boardPosition":"0,0"}]})");
    mc.OnPickUp(p);
    EXPECT_EQ(ctx->prefs().GetString("level_data_1_1"), R"({"piecesPrefs":[]})");
    EXPECT_FALSE(ctx->prefs().HasKey("num_star_level_1"));
}

TEST_F(JigsawController, UnlocksOnlyFromTheUnlockedLevel) {
    struct Case {
        int level, unlockedBefore, unlockedAfter, page;
    };
    // The stored value rises only when the level played equals it: 5 of 5 gives 6, while 1 or 4 of
    // 5 leaves 5. Level 60 gives 61, one past the last level, and the page stays at 2.
    for (Case c : {Case{1, 1, 2, 0}, Case{1, 5, 5, 0}, Case{4, 5, 5, 0}, Case{5, 5, 6, 0},
                   Case{20, 20, 21, 1}, Case{60, 60, 61, 2}, Case{59, 61, 61, 2}}) {
        ctx->prefs().SetInt("unlocked_level_world_2", c.unlockedBefore);
        Choose(2, c.level);
        auto mc = Make();
        ASSERT_TRUE(mc.Start());
        Solve(mc);
        // The result grows by 0.03 per tile: four tiles give 0.7 + 0.12 = 0.82.
        EXPECT_NEAR(mc.OnComplete(mc.region.TilesOnBoard()), 0.7f + 0.03f * 4, 1e-5f);
        EXPECT_FALSE(state.canPlay);
        EXPECT_EQ(GameState::UnlockedLevel(2), c.unlockedAfter) << "level " << c.level;
        EXPECT_EQ(GameState::PageFor(c.unlockedAfter), c.page) << "level " << c.level;
    }
    // The first argument is the level and the second the unlocked one: below it is passed, equal
    // is current, above is locked.
    EXPECT_EQ(GameState::LookFor(60, 61), GameState::ButtonLook::Passed);
    EXPECT_EQ(GameState::LookFor(7, 7), GameState::ButtonLook::Current);
    EXPECT_EQ(GameState::LookFor(8, 7), GameState::ButtonLook::Locked);
}

TEST_F(JigsawController, ACompletedLevelReopensSolvedAndReplayEmptiesIt) {
    Choose(1, 2);
    {
        // This controller is gone before the next is made, so the solved board can only come back
        // from the saved placement.
        auto mc = Make();
        ASSERT_TRUE(mc.Start());
        Solve(mc);
        mc.OnComplete(4);
    }
    auto mc = Make();
    ASSERT_TRUE(mc.Start());
    EXPECT_TRUE(mc.region.AllCovered());
    mc.Replay();
    EXPECT_TRUE(state.canPlay);
    EXPECT_EQ(mc.region.TilesOnBoard(), 0);
}

TEST_F(JigsawController, GiftOnceOnLevelsThreeSevenElevenAlsoAcrossRestarts) {
    Random random(7);
    for (int level : {1, 2, 3, 4, 7, 11, 12}) {
        Choose(1, level);
        int before = state.hint.GetValue();
        {
            auto mc = Make();
            ASSERT_TRUE(mc.Start());
            // Levels 3, 7 and 11 leave a remainder of 3 when divided by 4; 12 leaves 0 and gets no
            // gift.
            bool due = level % 4 == 3;
            EXPECT_EQ(mc.GiftDue(), due) << level;
            // The flag waits for the hints: leaving before the gift arrives keeps it due.
            EXPECT_EQ(ctx->prefs().GetInt("received_gift_1_" + std::to_string(level)), 0);
            if (!due) continue;
        }
        // A second controller finds the gift still due, since the first one left without giving
        // it.
        auto mc = Make();
        ASSERT_TRUE(mc.Start());
        ASSERT_TRUE(mc.GiftDue());
        int n = mc.GiveGift(random);
        EXPECT_EQ(state.hint.GetValue(), before + n);
        // The first call has marked the gift as received, so another one adds no hints.
        EXPECT_EQ(mc.GiveGift(random), 0);
        auto again = Make();
        ASSERT_TRUE(again.Start());
        EXPECT_FALSE(again.GiftDue()) << level;
    }
}

TEST_F(JigsawController, GiftIsOneOrTwoHintsAndBothHappen) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        // Without this the mark from the previous seed would make GiveGift return 0.
        ctx->prefs().DeleteKey("received_gift_1_3");
        Choose(1, 3);
        auto mc = Make();
        ASSERT_TRUE(mc.Start());
        Random random(seed);
        int n = mc.GiveGift(random);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 2);
        // Two hundred seeds are tried so that both amounts turn up; a single seed could show only
        // one of them.
        seen.insert(n);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(JigsawController, HintsChargeOnlyForAGhostAndZeroOpensTheShop) {
    Choose(1, 1);
    auto mc = Make();
    ASSERT_TRUE(mc.Start());
    EXPECT_EQ(mc.Hints(), 5);
    EXPECT_EQ(mc.ShowHint(), MainController::HintResult::Shown);
    EXPECT_EQ(ctx->prefs().GetInt("hint"), 4);
    EXPECT_EQ(mc.region.hintPieces.size(), 1u);
    EXPECT_EQ(mc.ShowHint(), MainController::HintResult::Shown);
    // Both pieces already have a ghost, so there is nothing to show and the count stays at 3.
    EXPECT_EQ(mc.ShowHint(), MainController::HintResult::NoGhost);
    EXPECT_EQ(ctx->prefs().GetInt("hint"), 3);
    // Ghosts stay after replay.
    mc.Replay();
    EXPECT_EQ(mc.region.hintPieces.size(), 2u);
    ctx->prefs().SetInt("hint", 0);
    size_t ghosts = mc.region.hintPieces.size();
    // Both ghosts are still there, so NoGhost would fit too; an empty stock of hints takes
    // precedence.
    EXPECT_EQ(mc.ShowHint(), MainController::HintResult::OpenShop);
    EXPECT_EQ(mc.region.hintPieces.size(), ghosts);
    EXPECT_EQ(ctx->prefs().GetInt("hint"), 0);
}

TEST_F(JigsawController, UnreadableLevelsAndPlacementsAreLogged) {
    test::CapturedLog log;
    // Set by hand instead of through Choose, so that no text is stored for level 9 and the loader
    // finds nothing.
    state.chosenWorld = 1;
    state.chosenLevel = 9;
    auto mc = Make();
    EXPECT_FALSE(mc.Start());
    EXPECT_TRUE(log.Contains("jigsaw: level 1-9 unreadable: missing"));
    levels[GameLevel::ResourcePath(1, 9)] = R"({"positions":"0,0|a,1","pieces":"0,0-0,0"})";
    EXPECT_FALSE(mc.Start());
    EXPECT_TRUE(log.Contains("jigsaw: level 1-9 unreadable: bad board cell 'a,1'"));
    // Neither failed start may count a move.
    EXPECT_FALSE(ctx->prefs().HasKey("num_move_1_9"));

    Choose(1, 1);
    // Cut off in the middle of an entry. A bad placement costs only the saved progress: Start
    // succeeds with an empty board, unlike with a bad level.
    ctx->prefs().SetString("level_data_1_1", "{\"piecesPrefs\":[{\"id\":0");
    ASSERT_TRUE(mc.Start());
    EXPECT_TRUE(log.Contains("jigsaw: saved placement of level 1-1 discarded: malformed JSON"));
    EXPECT_EQ(mc.region.TilesOnBoard(), 0);
    // Valid JSON this time, but (2,0) is the fixed cell, which is not a slot a piece can cover.
    ctx->prefs().SetString("level_data_1_1", R"({"piecesPrefs":[{"id":1,"boardPosition":"2,0"}]})");
    ASSERT_TRUE(mc.Start());
    EXPECT_TRUE(log.Contains("jigsaw: saved placement of level 1-1 discarded: piece 1 covers 2,0, no slot"));
}

TEST_F(JigsawController, ADroppedPieceHoldsItsSlotsWhileItFliesIn) {
    // Two copies of one pair on a board with room for one: the second must not land on the first.
    state.chosenWorld = 1;
    state.chosenLevel = 5;
    levels[GameLevel::ResourcePath(1, 5)] = R"({"positions":"0,0|0,1","pieces":"0,0-0,1-0,0|0,0-0,1-3,0-r"})";
    auto mc = Make();
    ASSERT_TRUE(mc.Start());
    auto& a = mc.region.pieces[0];
    auto& b = mc.region.pieces[1];
    // CheckMatch notes the matching cells in the piece, and OnDrop then works from them. Both
    // pieces match here because nothing has been dropped yet.
    ASSERT_TRUE(mc.region.CheckMatch(a, TilePosition({0, 0}), 1));
    ASSERT_TRUE(mc.region.CheckMatch(b, TilePosition({0, 0}), 1));
    EXPECT_TRUE(mc.OnDrop(a));
    EXPECT_FALSE(mc.region.CheckMatch(b, TilePosition({0, 0}), 1));
    // The piece still carries its earlier match, so OnDrop has to check again that the slots are
    // free.
    EXPECT_FALSE(mc.OnDrop(b));
    // Replay frees them even though the piece never arrived.
    mc.Replay();
    EXPECT_TRUE(mc.region.CheckMatch(b, TilePosition({0, 0}), 1));
}

}  // namespace
}  // namespace tf::jigsaw
