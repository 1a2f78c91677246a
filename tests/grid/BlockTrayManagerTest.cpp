/*
 * Exercises the three-slot tray that offers shapes to the player: how templates are weighted and
 * drawn, when slots refill, how a saved tray is restored, and when no offered shape fits the
 * board. The fixture joins one tray to a fake view and a board. Tests advance simulated frames,
 * then compare the slots with the calls the view recorded and with the names in the game document.
 * Building the pool picks the template list of the current mode, and a template index refers to
 * that list, so the mode is set and the pool built before templates are placed by index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "grid/GridTestSupport.h"

namespace tf::test {
namespace {

using Names = std::array<std::string, 3>;

class TrayTest : public BoardTest {
  protected:
    // The last four numbers of a template are its weights at levels 0 to 3. Bar2H with {3, 1, 0,
    // 0} enters the pool three times at level 0, once at level 1 and not at all above. Hidden has
    // weight 0 at every level, so it can reach a slot only by index or by a saved name. Several
    // tests depend on these weights and on the order of the list.
    TrayTest() {
        tray.blockList = {TemplateOf("Bar2H", {{0, -1}, {0, 0}}, {3, 1, 0, 0}),
                          TemplateOf("Dot1", {{0, 0}}, {1, 2, 0, 0}),
                          TemplateOf("Bar3V", {{-1, 0}, {0, 0}, {1, 0}}, {0, 1, 5, 1}),
                          TemplateOf("Hidden", {{0, 0}}, {0, 0, 0, 0})};
        tray.blockPlusList = {TemplateOf("PlusDot", {{0, 0}}, {1, 1, 1, 1})};
        tray.blockBombList = {TemplateOf("BombDot", {{0, 0}}, {1, 1, 1, 1})};
        tray.blockColorList = {
            TemplateOf("DotRed", {{0, 0}}, {1, 1, 1, 1}), TemplateOf("DotBlue", {{0, 0}}, {1, 1, 1, 1}),
            TemplateOf("DotGreen", {{0, 0}}, {1, 1, 1, 1}), TemplateOf("DotYellow", {{0, 0}}, {1, 1, 1, 1})};
        tray.view = &view;
        tray.board = &board;
    }
    // Converts at 60 frames a second. Rounding matters because a product such as 0.6 * 60 may land
    // just under a whole number, and a plain cast would then lose a frame.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
    // Replaces the small templates of the constructor, so tests that call this must work out their
    // expectations from blockProbability instead of using fixed numbers.
    void UseShippedLists() {
        UseGameData();
        tray.LoadCatalogues();
    }
    // An empty slot gives an empty string, so a comparison with a name fails normally instead of
    // reading through a null shape.
    std::string SlotName(int slot) const { return tray.Slot(slot) ? tray.Slot(slot)->name : ""; }
    // pugixml answers a missing child or attribute with an empty value, so an empty slot and an
    // absent element both read as "".
    Names DocumentNames(const pugi::xml_document& d) const {
        auto root = d.document_element();
        return {root.child("suggestedObject1").attribute("objectName").value(),
                root.child("suggestedObject2").attribute("objectName").value(),
                root.child("suggestedObject3").attribute("objectName").value()};
    }
    // Parses the serialized move snapshot, which is separate from the live GameDoc and may still
    // hold older names.
    Names CurrentMoveNames() const {
        pugi::xml_document d;
        d.load_string(doc.currentMoveData.c_str());
        return DocumentNames(d);
    }
    BlockTrayManager tray;
    FakeTray view;
};

TEST(TrayLevel, FollowsTheScoreBands) {
    // The pairs sit on both sides of each boundary: 2000, 10000 and 100000 still belong to the
    // lower level, and one point more reaches the next.
    std::pair<int, int> cases[] = {{0, 0},     {2000, 0},   {2001, 1},   {10000, 1},
                                   {10001, 2}, {100000, 2}, {100001, 3}, {5000000, 3}};
    for (auto [score, level] : cases) EXPECT_EQ(BlockTrayManager::ProbabilityLevel(score), level) << score;
}

using TrayPool = TrayTest;

TEST_F(TrayPool, HoldsEachTemplateOncePerWeightOfTheLevel) {
    UseShippedLists();
    for (GameMode mode : {GameMode::classic, GameMode::plus, GameMode::bomb, GameMode::color}) {
        SetMode(mode);
        for (int level = 0; level < 4; ++level) {
            // Setting the index directly reaches every level without going through a score. The
            // fill must follow both the mode and the index, since it reads both.
            tray.blockProbabilityIndex = level;
            tray.FillProbabilityPool();
            std::map<int, int> counts;
            for (int t : tray.ProbabilityPool) ++counts[t];
            size_t total = 0;
            for (size_t t = 0; t < tray.blockTempList.size(); ++t) {
                int weight = tray.blockTempList[t].blockProbability[static_cast<size_t>(level)];
                // Looking up a template that is missing from the map yields 0, so weight-0
                // templates are checked too. The total below then catches pool entries that point
                // outside the list.
                EXPECT_EQ(counts[static_cast<int>(t)], weight)
                    << ModeName(mode) << " level " << level << " #" << t;
                total += static_cast<size_t>(weight);
            }
            EXPECT_EQ(tray.ProbabilityPool.size(), total);
        }
    }
}

TEST_F(TrayPool, DrawsTemplatesInProportionToTheirWeights) {
    UseShippedLists();
    tray.blockProbabilityIndex = 2;
    tray.FillProbabilityPool();
    const int draws = 60000;
    std::vector<int> seen(tray.blockTempList.size());
    for (int i = 0; i < draws; ++i) ++seen[static_cast<size_t>(tray.DrawTemplate())];
    double sum = 0;
    for (const Block& b : tray.blockTempList) sum += b.blockProbability[2];
    for (size_t t = 0; t < seen.size(); ++t) {
        double p = tray.blockTempList[t].blockProbability[2] / sum;
        // This is the standard deviation of a binomial count. With p = 0.1 the expected count is
        // 6000 and sigma about 73.5, so the tolerance is about 332. The added 1 keeps the
        // tolerance above zero when a weight is 0.
        double sigma = std::sqrt(draws * p * (1 - p));
        EXPECT_NEAR(seen[t], draws * p, 4.5 * sigma + 1) << tray.blockTempList[t].name;
    }
}

TEST_F(TrayPool, RebuildsOnlyWhenTheScoreChangesTheLevel) {
    UseShippedLists();
    tray.FillProbabilityPool();
    // The copy keeps the order as well as the contents. Because the pool is shuffled, equality
    // later shows that it was not reshuffled, which a comparison of sizes or counts would miss.
    // 1990 stays in level 0, 2010 crosses into level 1 and 2100 stays there.
    auto before = tray.ProbabilityPool;
    ASSERT_FALSE(std::is_sorted(before.begin(), before.end())) << "the pool is shuffled";
    tray.SetBlockProbabilityIndex(1990);
    EXPECT_EQ(tray.ProbabilityPool, before);
    tray.SetBlockProbabilityIndex(2010);
    EXPECT_EQ(tray.blockProbabilityIndex, 1);
    int expected = 0;
    for (const Block& b : tray.blockList) expected += b.blockProbability[1];
    EXPECT_EQ(static_cast<int>(tray.ProbabilityPool.size()), expected);
    before = tray.ProbabilityPool;
    tray.SetBlockProbabilityIndex(2100);
    EXPECT_EQ(tray.ProbabilityPool, before) << "same level: the pool is neither rebuilt nor reshuffled";
}

TEST_F(TrayPool, UsesTheListOfTheMode) {
    std::pair<GameMode, const char*> cases[] = {{GameMode::classic, "Bar2H"},
                                                {GameMode::timer, "Bar2H"},
                                                {GameMode::plus, "PlusDot"},
                                                {GameMode::bomb, "BombDot"},
                                                {GameMode::color, "DotRed"}};
    // The first name is enough to tell the lists apart. Timer has no list of its own and shares
    // the classic one.
    for (auto [mode, first] : cases) {
        SetMode(mode);
        tray.FillProbabilityPool();
        ASSERT_FALSE(tray.blockTempList.empty());
        EXPECT_EQ(tray.blockTempList[0].name, first) << ModeName(mode);
    }
}

using TrayFill = TrayTest;

TEST_F(TrayFill, DefaultPolicyDrawsOnlyWhenAllSlotsEmpty) {
    tray.StartInitGame(0);
    // The first fill is delayed: the tray is still empty after 0.4 seconds and full by 0.6.
    Seconds(0.4);
    EXPECT_EQ(tray.FilledSlotCount(), 0);
    Seconds(0.2);
    ASSERT_EQ(tray.FilledSlotCount(), 3);
    EXPECT_EQ(view.shown.size(), 3u);
    EXPECT_EQ(DocumentNames(doc.GameDoc), tray.SlotNames());

    // Emptying a slot does not refill it; OnPlacingBlock decides that. Under the default policy
    // two shapes and then one shape remain without a draw, and the third removal brings three new
    // ones. The view's count is cumulative, hence 3 and then 6.
    tray.RemoveSlotShape(0);
    tray.OnPlacingBlock();
    EXPECT_EQ(tray.FilledSlotCount(), 2);
    EXPECT_EQ(DocumentNames(doc.GameDoc)[0], "");
    tray.RemoveSlotShape(2);
    tray.OnPlacingBlock();
    EXPECT_EQ(tray.FilledSlotCount(), 1);
    EXPECT_EQ(view.shown.size(), 3u);
    tray.RemoveSlotShape(1);
    tray.OnPlacingBlock();
    EXPECT_EQ(tray.FilledSlotCount(), 3);
    EXPECT_EQ(view.shown.size(), 6u);
    EXPECT_EQ(DocumentNames(doc.GameDoc), tray.SlotNames());
    for (int i = 0; i < 3; ++i) EXPECT_NE(SlotName(i), "Hidden(Clone)") << "weight 0 is never drawn";
}

TEST_F(TrayFill, AnyUsePolicyShiftsLeftAndDrawsIntoTheLastSlot) {
    tray.upcomingBlockFillMode = UpcomingBlockFillMode::AddNewOnAnyUse;
    tray.FillProbabilityPool();
    // Template i goes into slot i, giving Bar2H, Dot1, Bar3V. Removing slot 0 must therefore leave
    // Dot1 and Bar3V in slots 0 and 1, which makes the shift visible, and the drawn shape takes
    // slot 2.
    for (int i = 0; i < 3; ++i) tray.PlaceTemplate(i, i);
    tray.RemoveSlotShape(0);
    tray.OnPlacingBlock();
    EXPECT_EQ(SlotName(0), "Dot1(Clone)");
    EXPECT_EQ(SlotName(1), "Bar3V(Clone)");
    EXPECT_TRUE(tray.Slot(2));
    EXPECT_EQ(view.moved, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
    EXPECT_EQ(view.slid, (std::vector<std::pair<int, int>>{{2, 200}}));

    tray.RemoveSlotShape(2);
    tray.OnPlacingBlock();
    EXPECT_EQ(tray.FilledSlotCount(), 3);
    EXPECT_EQ(view.moved.size(), 2u) << "the empty slot was already the last";

    // Two slots are emptied before the tray is told, so one shape remains. This policy tops up a
    // tray that has lost one shape, not one that has lost two.
    tray.RemoveSlotShape(0);
    tray.RemoveSlotShape(1);
    tray.OnPlacingBlock();
    EXPECT_EQ(tray.FilledSlotCount(), 1) << "with one shape left nothing is drawn";
}

using TrayResume = TrayTest;

TEST_F(TrayResume, RestoresSlotsTwoAndThreeAndDrawsOnlyOnceTheTrayIsEmpty) {
    // Slot 1 has no saved name and must stay empty: a partly restored tray is not topped up. Saved
    // names carry the "(Clone)" suffix that placed shapes have, while the template itself is
    // called Bar2H.
    doc.SetHeader("suggestedObject2", "objectName", "Bar2H(Clone)");
    doc.SetHeader("suggestedObject3", "objectName", "Hidden(Clone)");
    tray.StartInitGame(0);
    Seconds(0.6);
    EXPECT_FALSE(tray.Slot(0));
    EXPECT_EQ(SlotName(1), "Bar2H(Clone)");
    EXPECT_EQ(SlotName(2), "Hidden(Clone)") << "a weight-0 template is still restored by name";
    EXPECT_EQ(view.shown.size(), 2u);

    tray.RemoveSlotShape(1);
    tray.OnPlacingBlock();
    EXPECT_EQ(tray.FilledSlotCount(), 1);
    tray.RemoveSlotShape(2);
    tray.OnPlacingBlock();
    EXPECT_EQ(tray.FilledSlotCount(), 3);
}

TEST_F(TrayResume, UnknownNamesAreSkippedAndAFreshTrayReachesTheMoveSnapshotASecondLater) {
    for (const char* slot : {"suggestedObject1", "suggestedObject2", "suggestedObject3"})
        doc.SetHeader(slot, "objectName", "Gone(Clone)");
    // The snapshot is taken while the document still holds the unknown names, so it is possible to
    // see when the tray overwrites it.
    doc.currentMoveData = doc.SerializeDocument();
    tray.StartInitGame(0);
    Seconds(0.6);
    ASSERT_EQ(tray.FilledSlotCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_NE(SlotName(i), "Gone(Clone)");
    EXPECT_EQ(DocumentNames(doc.GameDoc), tray.SlotNames());
    EXPECT_EQ(CurrentMoveNames(), (Names{"Gone(Clone)", "Gone(Clone)", "Gone(Clone)"}));
    // The fill comes between 0.4 and 0.6 seconds and the snapshot about a second after it. At 1.4
    // seconds in total the old names are still there, and at 1.7 they have been replaced.
    Seconds(0.8);
    EXPECT_EQ(CurrentMoveNames()[0], "Gone(Clone)");
    Seconds(0.3);
    EXPECT_EQ(CurrentMoveNames(), tray.SlotNames());
}

TEST_F(TrayResume, ADestroyedTrayStopsItsPendingSteps) {
    // A separate tray on the heap can be destroyed in the middle of the test. Starting it leaves
    // one step in the scheduler, and its destruction must take that step away, or the step would
    // resume on freed memory.
    auto early = std::make_unique<BlockTrayManager>();
    early->blockList = tray.blockList;
    early->StartInitGame(0);
    ASSERT_EQ(ctx->scheduler.Count(), 1u);
    early.reset();
    EXPECT_EQ(ctx->scheduler.Count(), 0u);
    Seconds(2);  // under the sanitizers, a step resumed into the dead tray would be caught here
}

using TrayRevive = TrayTest;

// The revive deals shapes that fit any board with a hole: the list's single cell (the classic list
// opens with the tutorial's domino, which would fit nowhere on a board of single holes).
TEST_F(TrayRevive, FillsEverySlotWithTheSmallestTemplatesOfTheList) {
    // The colour list has four single cells, so the first three are dealt in list order. In the
    // classic list Dot1 fills all three slots: Hidden is also a single cell, but with weight 0 it
    // is not dealt.
    std::pair<GameMode, Names> cases[] = {
        {GameMode::classic, {"Dot1(Clone)", "Dot1(Clone)", "Dot1(Clone)"}},
        {GameMode::color, {"DotRed(Clone)", "DotBlue(Clone)", "DotGreen(Clone)"}},
    };
    int entrances = 0;
    for (auto& [mode, names] : cases) {
        SetMode(mode);
        tray.FillProbabilityPool();
        // Slot 0 is occupied beforehand by a template that is not among the expected names, which
        // proves that the revive replaces shapes and does not merely fill gaps.
        tray.PlaceTemplate(0, 3);
        tray.SpawnSuggetedBlocks(true);
        EXPECT_EQ(tray.SlotNames(), names) << ModeName(mode);
        // The entrance is recorded once for the whole deal, not once per slot.
        EXPECT_EQ(view.entrances, ++entrances);
    }
}

using TrayReset = TrayTest;

TEST_F(TrayReset, StartsANewGameInTheOpenScreen) {
    int screenResets = 0;
    tray.hooks.resetGame = [&] { ++screenResets; };
    // The shape covers (3, 3) and (3, 4), which then carry a bomb and a coin, so the reset has
    // cells, marks and document entries to deal with. A score of 50000 raises the level to 2, so
    // the return to 0 can be seen.
    board.PlaceShape(ShapeOf({{0, 0}, {0, 1}}), 3, 3);
    board.AddBomb(*board.GetBlockData(3, 3), 7);
    board.AddItem(*board.GetBlockData(3, 4), 2);
    tray.SetBlockProbabilityIndex(50000);
    for (int i = 0; i < 3; ++i) tray.PlaceTemplate(i, 0);

    tray.ResetGame();
    EXPECT_EQ(tray.blockProbabilityIndex, 0);
    // At level 0 the pool holds Bar2H three times and Dot1 once, which makes 4. At level 2 it held
    // Bar3V five times.
    EXPECT_EQ(tray.ProbabilityPool.size(), 4u);
    EXPECT_EQ(tray.FilledSlotCount(), 0);
    EXPECT_EQ(screenResets, 1);
    EXPECT_EQ(doc.GetHeader("totalScore", "score"), "");
    EXPECT_EQ(doc.GetHeader("currentMode", "modeId"), "");
    EXPECT_EQ(doc.GetHeader("currentScore", "score"), "0");
    EXPECT_FALSE(doc.HasHeaderElement("linesValue"));
    EXPECT_FALSE(doc.FindCellElement("bomb", 3, 3));
    // The cell keeps its element in the document with the colour NONE, whereas the bomb element is
    // removed. A missing cell element would read as "" here.
    EXPECT_EQ(std::string(doc.FindCellElement("block", 3, 3).child("color").attribute("color").value()),
              "NONE");
    EXPECT_TRUE(board.bombPlacingDetails.empty());
    EXPECT_FALSE(cells.Cell(3, 3)->HasLabel());
    EXPECT_EQ(board.itemPlacingDetails.size(), 1u) << "coins stay until the screen next opens";
}

using TrayTutorial = TrayTest;

TEST_F(TrayTutorial, NeitherStartsNorRefillsWhileTheClassicTutorialRuns) {
    doc.isHelpRunning = 1;
    tray.StartInitGame(0);
    Seconds(2);
    EXPECT_EQ(tray.FilledSlotCount(), 0);
    tray.OnPlacingBlock();
    EXPECT_EQ(tray.FilledSlotCount(), 0);

    // isHelpRunning is still 1 at this point, so only the change of mode lets the tray start.
    SetMode(GameMode::timer);
    tray.StartInitGame(0);
    Seconds(0.6);
    EXPECT_EQ(tray.FilledSlotCount(), 3) << "the flag only holds the classic tray";
}

using TrayNoPlace = TrayTest;

TEST_F(TrayNoPlace, EndsTheGameOnlyWhenNoTrayShapeFitsAnywhere) {
    struct Case {
        // FillAllBut leaves only the cells of "empty" free. With (0, 0) and (0, 2) free, neither
        // the domino nor the vertical bar fits, so the game is over. With (9, 8) and (9, 9) free
        // the domino fits, and one fitting shape is enough to go on. An empty tray does not count
        // as lost.
        const char* what;
        std::set<std::pair<int, int>> empty;
        std::vector<int> slots;  // template indices: 0 Bar2H (probe right), 1 Dot1, 2 Bar3V
        bool noPlace;
    } cases[] = {
        {"one hole, domino only", {{9, 9}}, {0}, true},
        {"one hole, domino and dot", {{9, 9}}, {0, 1}, false},
        {"the domino fits at one anchor only", {{9, 8}, {9, 9}}, {0, 2}, false},
        {"two holes apart", {{0, 0}, {0, 2}}, {0, 2}, true},
        {"empty tray", {{9, 9}}, {}, false},
    };
    tray.FillProbabilityPool();
    for (const Case& c : cases) {
        // Board and slots are both cleared for each case, since a case may fill fewer cells or use
        // fewer slots than the one before.
        board.ReInitializeBlocks();
        FillAllBut(c.empty);
        for (int i = 0; i < 3; ++i) tray.RemoveSlotShape(i);
        for (size_t i = 0; i < c.slots.size(); ++i) tray.PlaceTemplate(static_cast<int>(i), c.slots[i]);
        EXPECT_EQ(tray.HasNoPlaceLeft(board), c.noPlace) << c.what;
    }
}

}  // namespace
}  // namespace tf::test
