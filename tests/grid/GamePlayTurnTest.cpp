/*
 * These tests play the square grid screen through simulated pointer drags and check what a single
 * move sets off. A test opens the screen, arranges board cells and tray shapes directly, then
 * drags one shape so its probe lies over a target cell. The release starts routines that run over
 * many frames (clearing, effects, score count, tip), so a check either follows the release at once
 * to catch a state in passing, or comes after a settling wait to see the end result. Scores,
 * snapshots and preferences live outside the screen, so whatever must exist when it opens is
 * written first.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/scene/Widgets.h"
#include "grid/GamePlayTestSupport.h"

namespace tf::test {
namespace {

class GamePlayTurn : public GridScreenTest {
  protected:
    void OpenClassic() { Open(GameMode::classic); }
    // Plays frames until every routine of the move has run (the longest: 20 cells and a count).
    void Settle() { Seconds(2); }
    // A placement counter with a small step keeps counting until it reaches the total of both.
    void SettleLong() { Seconds(5); }
    Node* Effects() { return game->node().Find("GamePlay-Content/Play-Area/Effects"); }
    // Inactive children and those already marked for destruction are left out, so the result holds
    // the effects still playing, in child order.
    std::vector<Node*> EffectCopies() {
        std::vector<Node*> out;
        for (auto& child : Effects()->Children())
            if (child->ActiveSelf() && !child->IsDestroyed()) out.push_back(child.get());
        return out;
    }
    // A missing element or attribute gives -1, because pugixml hands back null nodes that can be
    // queried further. An empty snapshot therefore cannot pass for a score of 0.
    static int HeaderScore(const std::string& snapshot) {
        pugi::xml_document d;
        d.load_string(snapshot.c_str());
        return d.document_element().child("currentScore").attribute("score").as_int(-1);
    }
};

// The anchor is the cell the shape's probe is dropped on, not the shape's top left cell. Bar4V
// dropped at (8, 0) covers rows 6 to 9, so its probe is the third cell from the top.
struct ScoreCase {
    const char* name;
    std::vector<int> fullRows;  // rows filled but for column 0 (and 1 for the two-wide shapes)
    int holeWidth;
    const char* shape;
    Cell anchor;
    int points;
};

// The expected points add 10 per cell of the shape to 50 * L * (L + 1) for L lines completed
// together. Three rows closed by Bar3V give 30 + 50 * 3 * 4 = 630. One open screen serves all the
// cases, so each starts with a reset of the game.
TEST_F(GamePlayTurn, ScoresTenPerCellAndFiftyTimesLTimesLPlusOneForLLines) {
    const ScoreCase cases[] = {
        {"no line", {}, 0, "Bar4H", {0, 3}, 40},
        {"one row", {9}, 2, "Bar2H", {9, 1}, 20 + 100},
        {"two rows", {8, 9}, 2, "Square2", {9, 1}, 40 + 300},
        {"three rows", {7, 8, 9}, 1, "Bar3V", {8, 0}, 30 + 600},
        {"four rows", {6, 7, 8, 9}, 1, "Bar4V", {8, 0}, 40 + 1000},
    };
    OpenClassic();
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tray().ResetGame();
        for (int row : c.fullRows) FillRow(row, c.holeWidth == 2 ? std::set<int>{0, 1} : std::set<int>{0});
        SetOnlySlot(0, c.shape);
        Drag(0, c.anchor.first, c.anchor.second);
        SettleLong();
        EXPECT_EQ(GamePlay::Score(), c.points);
        EXPECT_EQ(ScoreText(), std::to_string(c.points));
        // The fallback of -1 keeps a score that was never stored apart from a stored 0.
        EXPECT_EQ(ctx->prefs().GetInt("lastscore_classic", -1), c.points);
        // Without a line the four cells of Bar4H stay. In the other cases the shape's own cells
        // must go with the rows they completed.
        EXPECT_EQ(FilledCount(), c.fullRows.empty() ? 4 : 0);
    }
}

// Nine cells in the row, nine in the column and the dot make 19. Two lines at once are worth 50 *
// 2 * 3 = 300, plus 10 for the dot.
TEST_F(GamePlayTurn, ARowAndAColumnThatCrossScoreThreeHundredAndClearTheCrossingCellOnce) {
    OpenClassic();
    FillRow(9, {9});
    FillColumn(9, {9});
    SetOnlySlot(0, "Dot1");
    // Drops the sounds started so far, so that the later call returns those of this move alone.
    Sounds();
    Drag(0, 9, 9);
    // Two lines of ten cells at one visit per frame take 20 frames, the crossing cell being
    // visited twice. The effects have to be counted here because they are gone after the settling
    // wait.
    Frames(20);
    // 19 cells were filled when the clear began; the crossing cell's second visit finds it empty.
    EXPECT_EQ(EffectCopies().size(), 19u);
    Settle();
    EXPECT_EQ(GamePlay::Score(), 10 + 300);
    EXPECT_EQ(FilledCount(), 0);
    auto sounds = Sounds();
    EXPECT_TRUE(Played(sounds, AudioType::placeBlock));
    EXPECT_TRUE(Played(sounds, AudioType::doubleLine));
    EXPECT_TRUE(Played(sounds, AudioType::combo_5_good, 0.5f));
    EXPECT_FALSE(Played(sounds, AudioType::singleLine));
    // Spent effects remove themselves.
    EXPECT_TRUE(EffectCopies().empty());
}

// Bar4H is worth 40 points, so the text moves in steps of 4 and needs ten of them. The loop
// records a text only when it changes, which makes the check independent of the frame the count
// starts on, while a skipped or doubled step still fails. The text is enlarged to 1.1 when the
// shape lands and must be back at 1.0 after the count.
TEST_F(GamePlayTurn, TheDisplayCountsUpInTenthsOfThePointsAndPulses) {
    OpenClassic();
    SetOnlySlot(0, "Bar4H");
    Drag(0, 0, 3);
    std::vector<std::string> shown{ScoreText()};
    EXPECT_FLOAT_EQ(game->node().Find(GamePlay::kScoreText)->localScale.x, 1.1f);
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        if (shown.back() != ScoreText()) shown.push_back(ScoreText());
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"0", "4", "8", "12", "16", "20", "24", "28", "32", "36", "40"}));
    EXPECT_FLOAT_EQ(game->node().Find(GamePlay::kScoreText)->localScale.x, 1.0f);
}

TEST_F(GamePlayTurn, ANewBestIsStoredWhenTheCountEndsNotWhenItStarts) {
    // Stored before the screen opens, because the best text is already expected to show 30 right
    // after opening.
    ctx->prefs().SetInt("bestscore_classic", 30);
    OpenClassic();
    EXPECT_EQ(TextOf(GamePlay::kBestText), "30");
    SetOnlySlot(0, "Bar4H");
    Drag(0, 0, 3);
    // Forty points take ten steps to count, so after three frames the count is still under way and
    // the old best must stand.
    Frames(3);
    EXPECT_EQ(ctx->prefs().GetInt("bestscore_classic", 0), 30);
    EXPECT_EQ(GameController::IsHighScore(), 0);
    Settle();
    EXPECT_EQ(ctx->prefs().GetInt("bestscore_classic", 0), 40);
    EXPECT_EQ(GamePlay::BestScore(), 40);
    EXPECT_EQ(TextOf(GamePlay::kBestText), "40");
    EXPECT_EQ(GameController::IsHighScore(), 1);
}

// A dot alone updates the score once. A dot that completes a row updates it twice, for the 10
// points of the cell and the 100 of the line, and so rolls the snapshots twice.
TEST_F(GamePlayTurn, APlacementRollsTheSnapshotsOncePerScoreUpdate) {
    OpenClassic();
    auto& doc = GameDataManager::Instance();
    for (bool clearing : {false, true}) {
        SCOPED_TRACE(clearing ? "clearing" : "plain");
        Tray().ResetGame();
        if (clearing) FillRow(9, {0});
        SetOnlySlot(0, "Dot1");
        // Makes the arranged board and tray the current snapshot. Its text is kept so that it can
        // be recognised again after the move.
        doc.SavePoint();
        const std::string before = doc.currentMoveData;
        Drag(0, 9, 0);
        Seconds(5);
        const int total = clearing ? 110 : 10;
        EXPECT_EQ(HeaderScore(doc.currentMoveData), total);
        EXPECT_EQ(doc.GetHeader("currentScore", "score"), std::to_string(total));
        // The totalScore header carries the best score, not the score of the running game.
        EXPECT_EQ(doc.GetHeader("totalScore", "score"), std::to_string(GamePlay::BestScore()));
        // One roll leaves the move's start one step back; two rolls push it out.
        if (clearing) {
            EXPECT_NE(doc.lastMoveData, before);
            // After two rolls even the older snapshot already carries the full 110.
            EXPECT_EQ(HeaderScore(doc.lastMoveData), total);
        } else {
            EXPECT_EQ(doc.lastMoveData, before);
        }
    }
}

// The header names count slots from one, so suggestedObject2 fills slot index 1. The first name is
// left unset, and index 0 must therefore stay empty instead of being drawn anew.
TEST_F(GamePlayTurn, ResumedGameRestoresTheBoardScoreAndOnlyTheNamedSlots) {
    auto& doc = GameDataManager::Instance();
    doc.SetHeader("currentScore", "score", "250");
    doc.SetHeader("suggestedObject2", "objectName", "Bar2H(Clone)");
    doc.SetHeader("suggestedObject3", "objectName", "Dot1(Clone)");
    doc.createBlockElement(4, 4, "GREEN");
    ctx->prefs().SetString(GameDataManager::GameDataKey(GameMode::classic), doc.SerializeDocument());
    // Empties the document in memory, so the board, tray and score seen later can come only from
    // the stored copy. The mode is set before the status check because saved documents are filed
    // by mode, and the check comes before opening because the screen takes its state from the
    // result.
    doc.ResetGameData();
    GameState::Get().gamePlayMode = GameMode::classic;
    doc.CheckForLastStatus();
    OpenClassic();
    EXPECT_EQ(game->TrayView()->ShapeIn(0), nullptr);
    ASSERT_NE(game->TrayView()->ShapeIn(1), nullptr);
    EXPECT_EQ(game->TrayView()->ShapeIn(1)->Name(), "Bar2H(Clone)");
    EXPECT_EQ(game->TrayView()->ShapeIn(2)->Name(), "Dot1(Clone)");
    EXPECT_TRUE(At(4, 4).isFilled);
    EXPECT_EQ(Sprite(4, 4), "green");
    EXPECT_EQ(ScoreText(), "250");
    // Opening the screen uses up the resume flag, so a later start is not taken for another
    // resume.
    EXPECT_FALSE(doc.PlayFromLastStatus);
    Drag(2, 0, 0);
    Settle();
    // One shape left: the default policy draws nothing yet.
    EXPECT_EQ(Tray().FilledSlotCount(), 1);
    EXPECT_EQ(GamePlay::Score(), 260);
}

// The cell remembered from an abandoned drag must not keep the next drag from showing its preview
// there. A half transparent tint marks a preview, and the board's plain block colour means there
// is none.
TEST_F(GamePlayTurn, ANewDragPreviewsTheCellTheLastDragPreviewedLast) {
    OpenClassic();
    SetOnlySlot(0, "Dot1");
    SetSlot(1, "Dot1");
    Drag(0, 2, 2, false);
    EXPECT_FLOAT_EQ(At(2, 2).block->Tint().a, 0.5f);
    // Carried back over the tray the preview goes; released there, the shape returns.
    Vec2 overTray = SlotNode(2)->CanvasRect().Center();
    ctx->input.QueuePointer(InputSystem::PointerAction::Move, overTray);
    Frames(1);
    EXPECT_EQ(At(2, 2).block->Tint(), game->blockColor);
    Release(overTray);
    ASSERT_NE(game->TrayView()->ShapeIn(0), nullptr);
    // The next drag's very first probe lands on the same cell.
    Vec2 start = SlotNode(1)->CanvasRect().Center();
    ctx->input.QueuePointer(InputSystem::PointerAction::Down, start);
    Frames(1);
    // The probe's distance from the pointer is measured after the press, once the shape has been
    // picked up. Subtracting it from the target lets one single move put the probe exactly over
    // (2, 2), without crossing other cells first.
    Vec2 offset = Probe(1)->CanvasPosition() - start;
    ctx->input.QueuePointer(InputSystem::PointerAction::Move, CellNode(2, 2)->CanvasPosition() - offset);
    Frames(1);
    EXPECT_FLOAT_EQ(At(2, 2).block->Tint().a, 0.5f);
    EXPECT_EQ(At(2, 2).block->Tint().r, Tray().Slot(1)->shape.ObjectDetails.blockColor.r);
}

TEST_F(GamePlayTurn, PreviewShowsOnlyWhenTheWholeShapeFits) {
    OpenClassic();
    Fill({{0, 1}});
    SetOnlySlot(0, "Bar2H");
    Drag(0, 0, 1, false);  // the probe's own cell is filled
    EXPECT_EQ(At(0, 0).block->Tint(), game->blockColor);
    // Canvas y grows upwards, so subtracting one cell pitch takes the held shape down one row. The
    // domino then lies over (1, 0) and (1, 1), and (1, 2) must stay plain.
    ctx->input.QueuePointer(InputSystem::PointerAction::Move,
                            ctx->input.PointerPosition() + Vec2{0, -GamePlay::kCellPitch});
    Frames(1);
    EXPECT_FLOAT_EQ(At(1, 0).block->Tint().a, 0.5f);
    EXPECT_FLOAT_EQ(At(1, 1).block->Tint().a, 0.5f);
    EXPECT_EQ(At(1, 2).block->Tint(), game->blockColor);
}

// A refused release must leave no trace. The empty cell under the other half of the domino stays
// empty, and the shape goes back to its slot at tray scale with its inner container at the
// original scale.
TEST_F(GamePlayTurn, AReleaseWithTheProbeOverAFilledCellReturnsTheShape) {
    OpenClassic();
    Fill({{5, 5}});
    SetOnlySlot(0, "Bar2H");
    Sounds();
    // The probe is the right cell of the domino: over (5, 5), while its left cell is over (5, 4).
    Drag(0, 5, 5);
    EXPECT_FALSE(At(5, 4).isFilled);
    Node* shape = game->TrayView()->ShapeIn(0);
    ASSERT_NE(shape, nullptr);
    EXPECT_FLOAT_EQ(shape->localScale.x, 0.6f);
    EXPECT_EQ(shape->anchoredPosition, (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(shape->Find("blocksContainer")->localScale.x, Tray().Slot(0)->shape.OrigionalScale);
    EXPECT_TRUE(Played(Sounds(), AudioType::blockBack));
    EXPECT_FALSE(game->Drag().Holding());
    // A drag that starts on the board afterwards carries nothing.
    ctx->input.QueuePointer(InputSystem::PointerAction::Down, CellNode(0, 0)->CanvasPosition());
    Frames(1);
    ctx->input.QueuePointer(InputSystem::PointerAction::Move, CellNode(3, 3)->CanvasPosition());
    Frames(1);
    EXPECT_EQ(shape->anchoredPosition, (Vec2{0, 0}));
    Release(CellNode(3, 3)->CanvasPosition());
}

// The release frame already clears the first cell, so the first sample is 9 and not 10. The tenth
// cell goes nine frames later, and the last sample shows that the row then stays empty.
TEST_F(GamePlayTurn, LinesClearOneCellPerFrame) {
    OpenClassic();
    FillRow(9, {0});
    SetOnlySlot(0, "Dot1");
    Drag(0, 9, 0);
    auto filledInRow = [this] {
        int n = 0;
        for (int c = 0; c < 10; ++c) n += At(9, c).isFilled ? 1 : 0;
        return n;
    };
    std::vector<int> seen{filledInRow()};
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        seen.push_back(filledInRow());
    }
    EXPECT_EQ(seen, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));
}

// Two moves overlap here: the second drag takes fewer frames than the ten that row 9 needs. Their
// clears and score counts must not swallow each other, so both moves are paid in full, 2 * (10 +
// 100) = 220.
TEST_F(GamePlayTurn, ASecondPlacementMayStartWhileTheFirstIsStillClearing) {
    OpenClassic();
    FillRow(9, {0});
    FillRow(0, {9});
    SetOnlySlot(0, "Dot1");
    SetSlot(1, "Dot1");
    SetSlot(2, "Square3");
    Drag(0, 9, 0);
    Frames(1);
    Drag(1, 0, 9);
    // Row 9 is still being cleared when the second shape lands and its row starts to clear.
    int leftInRow9 = 0;
    for (int c = 0; c < 10; ++c) leftInRow9 += At(9, c).isFilled ? 1 : 0;
    EXPECT_GT(leftInRow9, 0);
    // Either the second dot is still on its cell, or the clearing of row 0 has already begun at
    // column 0. Both are valid at this moment.
    EXPECT_TRUE(At(0, 9).isFilled || !At(0, 0).isFilled);
    SettleLong();
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_EQ(GamePlay::Score(), 2 * (10 + 100));
    EXPECT_EQ(ScoreText(), "220");
    EXPECT_EQ(game->TotalMoves, 2);
}

// The tip shows the 100 points of the line without the 10 for the dot. Its start lies nine cell
// pitches below the base position, for row 9, with no sideways shift, for column 0.
TEST_F(GamePlayTurn, TheScoreTipRisesFromTheAnchorCell) {
    OpenClassic();
    FillRow(9, {0});
    SetOnlySlot(0, "Dot1");
    Drag(0, 9, 0);
    Node* tip = game->node().Find(GamePlay::kTip);
    const Vec2 start = game->ininTipNumV3 + Vec2{0, -9 * GamePlay::kCellPitch};
    // The clear takes ten frames, then the tip waits 0.2 s.
    int frames = 0;
    while (!tip->ActiveSelf() && frames < 60) Frames(1), ++frames;
    // Ten frames of clearing and 0.2 s at 60 frames a second, which is 12 more, with two frames of
    // tolerance.
    EXPECT_NEAR(frames, 10 + 12, 2);
    EXPECT_EQ(TextOf(GamePlay::kTip), "100");
    EXPECT_NEAR(tip->LocalPosition().x, start.x, 1e-3);
    EXPECT_NEAR(tip->LocalPosition().y, start.y, 1e-3);
    // The tip's base is the anchor cell's own place in the board frame.
    EXPECT_NEAR(tip->CanvasPosition().x, CellNode(9, 0)->CanvasPosition().x, 1e-3);
    EXPECT_NEAR(tip->CanvasPosition().y, CellNode(9, 0)->CanvasPosition().y, 1e-3);
    // After 0.85 s the tip is still visible and has risen more than 29 units. A tenth of a second
    // later it must be hidden.
    Seconds(0.85);
    EXPECT_TRUE(tip->ActiveSelf());
    EXPECT_GT(tip->LocalPosition().y, start.y + 29);
    Seconds(0.1);
    EXPECT_FALSE(tip->ActiveSelf());
}

// One frame after the release two cells have been cleared, the dot's yellow one and then the blue
// one beside it. That gives exactly two effects, in clearing order.
TEST_F(GamePlayTurn, BreakEffectsTakeTheCellsLookAndParticlesColouredByItsSprite) {
    OpenClassic();
    FillRow(9, {0}, BlockColorName::BLUE);
    SetOnlySlot(0, "Dot1");  // yellow
    Drag(0, 9, 0);
    Frames(1);
    auto copies = EffectCopies();
    ASSERT_EQ(copies.size(), 2u);
    auto look = [](Node* effect) { return effect->Find("Block")->GetComponent<Image>(); };
    auto burst = [](Node* effect) { return effect->Find("Burst")->GetComponent<Particles>()->startColor; };
    EXPECT_EQ(look(copies[0])->sprite, "yellow");
    EXPECT_EQ(burst(copies[0]), (Color{1, 1, 1, 1}));
    EXPECT_EQ(look(copies[1])->sprite, "blue");
    EXPECT_EQ(burst(copies[1]), Color::Bytes(68, 213, 254, 255));
    EXPECT_EQ(copies[1]->CanvasPosition(), CellNode(9, 1)->CanvasPosition());
    EXPECT_LT(copies[0]->Find("Block")->localScale.x, 1.0f);
}

// Two lone holes in every row and every column (columns 2r and 2r + 5), so no single dot completes a
// line and no domino or 3 x 3 square fits.
std::vector<Cell> LoneHoles() {
    std::vector<Cell> holes;
    for (int r = 0; r < 10; ++r) {
        // Row 3 gets columns 6 and 1, row 4 gets 8 and 3. The shift of two columns per row keeps
        // holes in neighbouring rows from touching, and the distance of five keeps the two in one
        // row apart.
        holes.push_back({r, (2 * r) % 10});
        holes.push_back({r, (2 * r + 5) % 10});
    }
    return holes;
}

// The extra holes are opened in addition to the lone ones, and revive tells whether the move
// should end the game. A hole at (3, 7) joins the lone one at (3, 6), which leaves room for the
// domino.
struct NoFitCase {
    const char* name;
    std::vector<Cell> extraHoles;
    bool revive;
};

TEST_F(GamePlayTurn, TheGameEndsWithNoPlaceOnlyWhenNoTrayShapeFitsAnywhere) {
    const NoFitCase cases[] = {
        {"lone holes", {}, true},
        {"one domino place left", {{3, 7}}, false},
    };
    OpenClassic();
    for (const NoFitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tray().ResetGame();
        std::set<Cell> holes;
        for (const Cell& h : LoneHoles()) holes.insert(h);
        for (const Cell& h : c.extraHoles) holes.insert(h);
        for (BlockData& cell : Board().BlockList)
            if (!holes.count({cell.rowId, cell.columnId})) Board().FillCell(cell, BlockColorName::RED);
        SetOnlySlot(0, "Dot1");
        SetSlot(1, "Square3");
        SetSlot(2, "Bar2H");
        // The stub's count runs on from case to case, so only the difference belongs to this move.
        int before = Opens(UIScreens::ReviveNewPopup);
        // Levels the best with the current score, so the 10 points of the dot make a new best on
        // the very move that ends the game.
        GamePlay::BestScore(GamePlay::Score());
        Drag(0, 0, 0);
        Settle();
        // The lone holes number 20, so the first case ends with 100 - 20 + 1 = 81 filled cells.
        // Any completed line would show up here as a lower count.
        EXPECT_EQ(FilledCount(), 100 - static_cast<int>(holes.size()) + 1);
        EXPECT_EQ(Opens(UIScreens::ReviveNewPopup) - before, c.revive ? 1 : 0);
        if (c.revive) {
            EXPECT_EQ(GameState::Get().CurrentOverReasonType, OverReasonType::NoPlace);
            EXPECT_EQ(GameController::currentscore(), GamePlay::Score());
            EXPECT_EQ(GameController::currentbestscore(), GamePlay::Score())
                << "the losing move set the best";
            ui->Get(UIScreens::ReviveNewPopup)->CloseAndNoOpenPreWind(true);
            Seconds(0.3);  // its close animation
        }
    }
    // With an empty tray the test never ends the game.
    for (int i = 0; i < 3; ++i) Tray().RemoveSlotShape(i);
    int before = Opens(UIScreens::ReviveNewPopup);
    game->CheckForRestObjectPlacing();
    EXPECT_EQ(Opens(UIScreens::ReviveNewPopup), before);
}

// Pushing the screen again resets the move count at once but keeps the board, as the filled cell
// shows a second later.
TEST_F(GamePlayTurn, ReopeningTheScreenStartsTheMoveCountAgain) {
    OpenClassic();
    SetOnlySlot(0, "Dot1");
    Drag(0, 3, 3);
    Settle();
    EXPECT_EQ(game->TotalMoves, 1);
    ui->PushScreen(UIScreens::GamePlayUI);
    EXPECT_EQ(game->TotalMoves, 0);
    Seconds(1);
    EXPECT_TRUE(At(3, 3).isFilled);
}

// The help flag has to be set before the screen opens, since the board takes its size then. The
// hooks capture local counters by reference, so they are valid only while this test body runs.
TEST_F(GamePlayTurn, TheTutorialBoardIsFiveByFiveAndReportsItsLines) {
    GameDataManager::Instance().isHelpRunning = 1;
    std::vector<std::string> lines;
    int tutorialSteps = 0, handStops = 0, coinPlacements = 0;
    auto& hooks = GridHooks::Get();
    hooks.tutorialLine = [&](GamePlay&, const std::string& line) { lines.push_back(line); };
    hooks.tutorialPlaceObject = [&](GamePlay&) { ++tutorialSteps; };
    hooks.stopHandAnimation = [&](GamePlay&) { ++handStops; };
    hooks.placeItem = [&] { ++coinPlacements; };
    OpenClassic();
    EXPECT_EQ(Board().TotalRows, 5);
    EXPECT_EQ(Board().BlockList.size(), 25u);
    EXPECT_FALSE(CellNode(5, 5)->ActiveSelf());
    EXPECT_EQ(Tray().FilledSlotCount(), 0);  // the tutorial fills the tray itself
    Tray().CheckBlockTrayList();
    SetSlot(0, "Bar5H");
    // The probe is the middle cell of Bar5H, so dropping it on (2, 2) fills all five columns of
    // row 2 and completes one row.
    Drag(0, 2, 2);
    Settle();
    EXPECT_EQ(lines, (std::vector<std::string>{"row"}));
    EXPECT_EQ(tutorialSteps, 1);
    EXPECT_GT(handStops, 0);
    EXPECT_EQ(coinPlacements, 0);
    EXPECT_EQ(Tray().FilledSlotCount(), 0);
    GameDataManager::Instance().isHelpRunning = 0;
}

// The count is taken from before the screen opens, so the single call also shows that opening and
// filling the tray ask for none.
TEST_F(GamePlayTurn, OutsideTheTutorialEveryPlacementAsksForACoinPlacement) {
    int coinPlacements = 0;
    GridHooks::Get().placeItem = [&] { ++coinPlacements; };
    OpenClassic();
    EXPECT_EQ(Tray().FilledSlotCount(), 3);
    SetOnlySlot(0, "Dot1");
    Drag(0, 0, 0);
    Settle();
    EXPECT_EQ(coinPlacements, 1);
}

}  // namespace
}  // namespace tf::test

namespace tf::test {
namespace {

TEST_F(GamePlayTurn, UnderTheAnyUsePolicyTheTrayClosesUpAndSlidesANewShapeIn) {
    OpenClassic();
    // The policy can be set only once the screen exists, so the screen is pushed again to start a
    // game under it.
    game->upcomingBlockFillMode = UpcomingBlockFillMode::AddNewOnAnyUse;
    ui->PushScreen(UIScreens::GamePlayUI);
    Seconds(1.2);
    SetSlot(0, "Dot1");
    SetSlot(1, "Bar2H");
    SetSlot(2, "Square2");
    Drag(0, 0, 0);
    // Checked straight after the release: the two remaining shapes have already moved one slot to
    // the left, and the new one starts 200 units beside the last slot before sliding to 0.
    EXPECT_EQ(game->TrayView()->ShapeIn(0)->Name(), "Bar2H(Clone)");
    EXPECT_EQ(game->TrayView()->ShapeIn(1)->Name(), "Square2(Clone)");
    Node* fresh = game->TrayView()->ShapeIn(2);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NEAR(fresh->LocalPosition().x, 200, 1e-3);
    Seconds(0.6);
    EXPECT_NEAR(fresh->LocalPosition().x, 0, 1e-3);
    EXPECT_NEAR(game->TrayView()->ShapeIn(0)->LocalPosition().x, 0, 1e-3);
}

// A popup opened by one button is closed, with time for its closing animation, before the next
// button is pressed. Opening counts are compared so that a press without effect can be told from
// one that opens something.
TEST_F(GamePlayTurn, TheButtonsOpenTheirPopups) {
    Open(GameMode::timer);
    auto press = [this](const char* path) {
        game->node().Find(path)->GetComponent<Button>()->SimulateClick();
        Frames(1);
    };
    press("GamePlay-Content/TopBar/Pause");
    EXPECT_TRUE(game->isGamePaused);
    EXPECT_FALSE(game->BarTween()->IsPlaying());
    EXPECT_TRUE(ui->Get(UIScreens::PauseNewPopup)->IsShow());
    ui->Get(UIScreens::PauseNewPopup)->CloseAndNoOpenPreWind(true);
    Seconds(0.3);
    press("GamePlay-Content/TopBar/Help");
    EXPECT_EQ(Opens(UIScreens::ColorModeIntroPopup), 0);  // hidden outside the color mode
    Open(GameMode::color);
    press("GamePlay-Content/TopBar/Help");
    EXPECT_EQ(Opens(UIScreens::ColorModeIntroPopup), 1);
    ui->Get(UIScreens::ColorModeIntroPopup)->CloseAndNoOpenPreWind(true);
    Seconds(0.3);
    // The hammer is offered while fewer than five were bought this game, and shows it by its colour.
    Image* hammerBg = game->node().Find(GamePlay::kHammerBg)->GetComponent<Image>();
    EXPECT_EQ(hammerBg->color, Color::Bytes(183, 170, 236));
    press("GamePlay-Content/ScoreRow/Hammer");
    EXPECT_EQ(Opens(UIScreens::ItemPopup), 1);
    ui->Get(UIScreens::ItemPopup)->CloseAndNoOpenPreWind(true);
    Seconds(0.3);
    // Raises the purchases to the limit. The colour follows only after SetItemUI, and the next
    // press must leave the popup's count at 1.
    GameState::Get().EnabmeItemTimes = GameState::Get().EnabmeItemMaxTimes;
    game->SetItemUI();
    EXPECT_EQ(hammerBg->color, (Color{1, 1, 1, 1}));
    press("GamePlay-Content/ScoreRow/Hammer");
    EXPECT_EQ(Opens(UIScreens::ItemPopup), 1);
}

}  // namespace
}  // namespace tf::test
