#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/GameDataManager.h"
#include "core/GameState.h"
#include "engine/input/Keys.h"
#include "engine/scene/HitArea.h"
#include "engine/scene/Image.h"
#include "engine/scene/Widgets.h"
#include "grid/BlockCatalogue.h"
#include "grid/GamePlay.h"
#include "grid/GamePlayHelp.h"
#include "grid/GridSetup.h"
#include "grid/IntroSetup.h"
#include "grid/NodeTrayView.h"
#include "core/GameController.h"
#include "profile/PlayerInfo.h"
#include "progress/ProgressSetup.h"
#include "shell/ShellSetup.h"
#include "ui/UIManager.h"
#include "grid/MainSceneTestSupport.h"
#include "support/PointerDrag.h"
#include "support/TestContext.h"

namespace tf {
namespace {

using S = UIScreens;
using Cell = std::pair<int, int>;

// The cells a template covers with its probe over `anchor`.
std::set<Cell> Covered(const Block& shape, Cell anchor) {
    std::set<Cell> out;
    for (const BlockShapeDetails& d : shape.ObjectDetails.objectBlocksids)
        out.insert({anchor.first + d.rowID, anchor.second + d.columnId});
    return out;
}

// Whether the two templates, each dropped once with its probe on the line, fill exactly that line of
// the 5 x 5 board (row 2 or column 2) without overlapping.
bool FillLine(const Block& a, const Block& b, bool row) {
    std::set<Cell> line;
    for (int i = 0; i < 5; ++i) line.insert(row ? Cell{2, i} : Cell{i, 2});
    for (const Cell& pa : line)
        for (const Cell& pb : line) {
            std::set<Cell> first = Covered(a, pa), second = Covered(b, pb), both = first;
            both.insert(second.begin(), second.end());
            if (both.size() == first.size() + second.size() && both == line) return true;
        }
    return false;
}

class TutorialCatalogue : public test::ContextTest {};

TEST_F(TutorialCatalogue, TheTouchableShapesOfEachPhaseFillItsLine) {
    UseGameData();
    std::vector<Block> list = BlockCatalogue::Load(ctx->resources, BlockCatalogue::kBlockList);
    ASSERT_GE(list.size(), 5u);
    // Row phase: slots 0 and 1 hold T[0] and T[1]; column phase: slots 1 and 2 hold T[3] and T[4].
    EXPECT_TRUE(FillLine(list[0], list[1], true)) << list[0].name << " + " << list[1].name;
    EXPECT_TRUE(FillLine(list[3], list[4], false)) << list[3].name << " + " << list[4].name;
    // The slot out of reach holds the dot; the hand's guide drops T[0] on (2, 1) and T[4] on (1, 2).
    EXPECT_EQ(list[2].ObjectDetails.objectBlocksids.size(), 1u);
    EXPECT_EQ(Covered(list[0], {2, 1}), (std::set<Cell>{{2, 0}, {2, 1}}));
    EXPECT_EQ(Covered(list[4], {1, 2}), (std::set<Cell>{{0, 2}, {1, 2}}));
}

class Tutorial : public test::MainSceneTest {
  protected:
    // Mode list → first introduction → second → tutorial, and the script's first second.
    void StartTutorial() {
        Press(S::MainScreenUI, "Modes/classic");
        Frames(2);
        ASSERT_EQ(Current(), S::ClassicHelpIntroPopup);
        Press(S::ClassicHelpIntroPopup, "Panel/Play");
        Frames(2);
        ASSERT_EQ(Current(), S::ClassicHelpIntro2Popup);
        Press(S::ClassicHelpIntro2Popup, "Panel/Tutorial");
        ASSERT_EQ(Current(), S::GamePlayHelpUI);
        game = ui->Get<GamePlay>(S::GamePlayHelpUI);
        ASSERT_NE(game, nullptr);
        help = game->node().GetComponent<ClassicHelp_Gameplay>();
        ASSERT_NE(help, nullptr);
        Seconds(0.7);
    }

    std::string SlotShape(int slot) {
        Node* shape = game->TrayView()->ShapeIn(slot);
        return shape ? shape->Name() : "";
    }
    std::vector<std::string> Tray() { return {SlotShape(0), SlotShape(1), SlotShape(2)}; }
    Node* CellNode(int row, int column) {
        return game->node().Find(std::string(GamePlay::kBoard) + "/" + BlockManager::CellName(row, column));
    }
    bool CellTouchable(int row, int column) {
        return CellNode(row, column)->GetComponent<HitArea>()->IsEnabled();
    }
    Color CellTint(int row, int column) { return CellNode(row, column)->GetComponent<Image>()->color; }
    bool Filled(int row, int column) { return game->Board().GetBlockData(row, column)->isFilled; }
    Node* Hand() { return game->node().Find(ClassicHelp_Gameplay::kHand); }
    Node* Frame() { return game->node().Find(ClassicHelp_Gameplay::kRect); }

    // A press on the slot, a drag carrying the shape's probe over the cell, the release there.
    void Drag(int slot, int row, int column) {
        Node* shape = game->TrayView()->ShapeIn(slot);
        ASSERT_NE(shape, nullptr) << "slot " << slot;
        test::DragProbeTo(
            *ctx, game->TrayView()->SlotNode(slot)->CanvasRect().Center(),
            [this, slot] {
                Node* held = game->TrayView()->ShapeIn(slot);
                return held ? held->Find(std::string(NodeTrayView::kInnerName) + "/" + NodeTrayView::kProbeName)
                            : nullptr;
            },
            CellNode(row, column)->CanvasPosition(), [this] { Frames(1); });
    }
    // The row phase played out: a domino on (2, 1), then the tromino, shifted to slot 0, on (2, 3).
    void CompleteRow() {
        Drag(0, 2, 1);
        Seconds(0.6);
        Drag(0, 2, 3);
    }

    // Both phases played out, up to the third introduction.
    void CompleteTutorial() {
        CompleteRow();
        Seconds(2.5);
        Drag(2, 1, 2);
        Seconds(0.6);
        Drag(1, 3, 2);
        Seconds(1.05);
    }

    GamePlay* game = nullptr;
    ClassicHelp_Gameplay* help = nullptr;
};

TEST_F(Tutorial, RowPhaseOffersTheFirstThreeShapesOnAFiveByFiveBoardWithRowTwoAlone) {
    StartTutorial();
    EXPECT_EQ(GameDataManager::Instance().isHelpRunning, 1);
    EXPECT_EQ(GameState::Get().gamePlayMode, GameMode::classic);
    EXPECT_EQ(game->Board().TotalRows, 5);
    EXPECT_EQ(game->Board().BlockList.size(), 25u);
    EXPECT_EQ(help->helpMode, "Horizontal");
    EXPECT_EQ(Tray(), (std::vector<std::string>{"Bar2H(Clone)", "Bar3H(Clone)", "Dot1(Clone)"}));
    EXPECT_TRUE(help->IsSlotTouchable(0));
    EXPECT_TRUE(help->IsSlotTouchable(1));
    EXPECT_FALSE(help->IsSlotTouchable(2));
    EXPECT_TRUE(help->HelpShown(1));
    for (int n = 2; n <= 5; ++n) EXPECT_FALSE(help->HelpShown(n)) << n;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            SCOPED_TRACE(testing::Message() << r << "," << c);
            EXPECT_EQ(CellTouchable(r, c), r == 2);
            EXPECT_EQ(CellTint(r, c), r == 2 ? ClassicHelp_Gameplay::kHighlight : ClassicHelp_Gameplay::kDim);
        }
    ASSERT_TRUE(Frame()->ActiveSelf());
    EXPECT_EQ(Frame()->rotation, 0);
    EXPECT_NEAR(Frame()->CanvasPosition().y, CellNode(2, 2)->CanvasPosition().y, 0.01);
}

TEST_F(Tutorial, TheUntouchableSlotAndDimmedCellsSendAShapeBack) {
    StartTutorial();
    // The dot in slot 2 cannot be picked up.
    Drag(2, 2, 4);
    EXPECT_FALSE(Filled(2, 4));
    EXPECT_EQ(SlotShape(2), "Dot1(Clone)");
    // The domino released with its probe over a dimmed cell of row 1 goes back to its slot.
    Drag(0, 1, 1);
    Seconds(0.3);
    EXPECT_FALSE(Filled(1, 1));
    EXPECT_FALSE(Filled(1, 0));
    EXPECT_EQ(SlotShape(0), "Bar2H(Clone)");
    EXPECT_EQ(game->TrayView()->ShapeIn(0)->anchoredPosition, (Vec2{0, 0}));
}

TEST_F(Tutorial, APlacementShiftsTheTrayLeftAndSlidesADotIntoTheLastSlot) {
    StartTutorial();
    Drag(0, 2, 1);
    EXPECT_TRUE(Filled(2, 0));
    EXPECT_TRUE(Filled(2, 1));
    EXPECT_EQ(Tray(), (std::vector<std::string>{"Bar3H(Clone)", "Dot1(Clone)", "Dot1(Clone)"}));
    // The new dot comes in from the right; the phase keeps slot 2 out of reach.
    EXPECT_GT(game->TrayView()->ShapeIn(2)->LocalPosition().x, 0);
    Seconds(0.6);
    EXPECT_NEAR(game->TrayView()->ShapeIn(2)->LocalPosition().x, 0, 0.01);
    EXPECT_NEAR(game->TrayView()->ShapeIn(0)->LocalPosition().x, 0, 0.01);
    EXPECT_TRUE(help->IsSlotTouchable(0));
    EXPECT_TRUE(help->IsSlotTouchable(1));
    EXPECT_FALSE(help->IsSlotTouchable(2));
}

TEST_F(Tutorial, FollowingTheHandPlacesTheShapeOnTheHighlightedRow) {
    StartTutorial();
    Seconds(1.0 + 1.0 + 2.5 + 0.1);  // the hand has shown and finished its first move
    ASSERT_TRUE(Hand()->ActiveSelf());
    Vec2 end = Hand()->CanvasPosition();
    Vec2 from = game->TrayView()->SlotNode(0)->CanvasRect().Center();
    ctx->input.QueuePointer(InputSystem::PointerAction::Down, from);
    Frames(1);
    for (int i = 1; i <= 20; ++i) {
        ctx->input.QueuePointer(InputSystem::PointerAction::Move, Lerp(from, end, i / 20.0f));
        Frames(1);
    }
    ctx->input.QueuePointer(InputSystem::PointerAction::Up, end);
    Frames(2);
    EXPECT_NE(CellNode(2, 0)->GetComponent<Image>()->sprite, "cell_empty");
    EXPECT_NE(CellNode(2, 1)->GetComponent<Image>()->sprite, "cell_empty");
}

TEST_F(Tutorial, HandMovesLinearlyFromTheShapeToTheTargetAndRepeatsUntilADrag) {
    StartTutorial();
    // The hand shows about a second into the tutorial, at the domino of slot 0.
    EXPECT_FALSE(Hand()->ActiveSelf());
    int waited = 0;
    while (!Hand()->ActiveSelf() && waited++ < 60) Frames(1);
    ASSERT_TRUE(Hand()->ActiveSelf());
    const Vec2 start = game->TrayView()->ShapeIn(0)->CanvasPosition();
    // The hand ends where the finger lets go so the lifted shape's probe lands on the target cell.
    const Vec2 target =
        ClassicHelp_Gameplay::FingerTargetFor(game->TrayView()->ShapeIn(0), CellNode(2, 1)->WorldPosition()) * 100;
    auto at = [&](float t) { return (Hand()->CanvasPosition() - Lerp(start, target, t)).Length(); };
    // A frame is 1/150 of the way; an eased move would be far off these points.
    const float frame = (target - start).Length() / 150;
    EXPECT_LT(at(0), 0.5f);
    Seconds(1.0 + 0.625);
    EXPECT_LT(at(0.25f), 2 * frame);
    Seconds(0.625);
    EXPECT_LT(at(0.5f), 2 * frame);
    Seconds(0.625);
    EXPECT_LT(at(0.75f), 2 * frame);
    Seconds(0.7);
    EXPECT_LT(at(1), 0.5f);
    // 4.5 s after it showed, the hand is back at the shape and moves again 0.5 s later.
    Seconds(1.0);
    EXPECT_LT(at(0), 0.5f);
    Seconds(0.4 + 1.25);
    EXPECT_LT(at(0.5f), 2 * frame);

    Vec2 from = game->TrayView()->SlotNode(1)->CanvasRect().Center();
    ctx->input.QueuePointer(InputSystem::PointerAction::Down, from);
    Frames(1);
    ctx->input.QueuePointer(InputSystem::PointerAction::Move, from + Vec2{0, 120});
    Frames(1);
    EXPECT_FALSE(Hand()->ActiveSelf());
    ctx->input.QueuePointer(InputSystem::PointerAction::Up, from + Vec2{0, 120});
    Seconds(5);
    EXPECT_FALSE(Hand()->ActiveSelf());
}

TEST_F(Tutorial, AClearedRowTurnsTheTutorialToColumnTwo) {
    StartTutorial();
    CompleteRow();
    EXPECT_EQ(help->helpMode, "Verticle");
    EXPECT_FALSE(help->HelpShown(1));
    EXPECT_TRUE(help->HelpShown(2));
    EXPECT_TRUE(help->HelpShown(3));
    Seconds(0.5);
    for (int c = 0; c < 5; ++c) EXPECT_FALSE(Filled(2, c)) << c;
    // One second after the row: the tray empties, the column lights up, the hint changes.
    Seconds(0.55);
    EXPECT_EQ(Tray(), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(help->HelpShown(4));
    EXPECT_FALSE(help->HelpShown(2));
    EXPECT_FALSE(help->HelpShown(3));
    EXPECT_EQ(Frame()->rotation, 90);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            SCOPED_TRACE(testing::Message() << r << "," << c);
            EXPECT_EQ(CellTouchable(r, c), c == 2);
            EXPECT_EQ(CellTint(r, c), c == 2 ? ClassicHelp_Gameplay::kHighlight : ClassicHelp_Gameplay::kDim);
        }
    // 0.2 s later the column shapes come in; slot 0's dot is out of reach.
    Seconds(0.25);
    EXPECT_EQ(Tray(), (std::vector<std::string>{"Dot1(Clone)", "Bar3V(Clone)", "Bar2V(Clone)"}));
    EXPECT_FALSE(help->IsSlotTouchable(0));
    EXPECT_TRUE(help->IsSlotTouchable(1));
    EXPECT_TRUE(help->IsSlotTouchable(2));
    // The hand now starts at slot 2's domino and points at (1, 2).
    Seconds(0.9);
    ASSERT_TRUE(Hand()->ActiveSelf());
    EXPECT_NEAR((Hand()->CanvasPosition() - game->TrayView()->ShapeIn(2)->CanvasPosition()).Length(), 0, 0.5);
}

TEST_F(Tutorial, AClearedColumnEndsInTheThirdIntroductionAndThenAClassicGame) {
    StartTutorial();
    CompleteRow();
    Seconds(2.5);
    Drag(2, 1, 2);
    Seconds(0.6);
    Drag(1, 3, 2);
    EXPECT_TRUE(help->HelpShown(5));
    EXPECT_FALSE(help->HelpShown(4));
    EXPECT_FALSE(Frame()->ActiveSelf());
    EXPECT_EQ(Current(), S::GamePlayHelpUI);
    Seconds(1.05);
    EXPECT_EQ(Current(), S::ClassicHelpIntro3Popup);
    EXPECT_EQ(GameDataManager::Instance().isHelpRunning, 0);
    Frames(1);
    // The tutorial screen is gone: the next tutorial builds a new one.
    for (const NodeHandle& h : ui->PreWindowStack()) EXPECT_NE(h.Get()->Name(), "GamePlayHelpUI");
    EXPECT_EQ(PlayerInfo::Instance().ClassicPlayedBefore(), 0);

    Press(S::ClassicHelpIntro3Popup, "Panel/Play");
    EXPECT_EQ(Current(), S::GamePlayUI);
    EXPECT_EQ(PlayerInfo::Instance().ClassicPlayedBefore(), 1);
    GamePlay* classic = ui->Get<GamePlay>(S::GamePlayUI);
    ASSERT_NE(classic, nullptr);
    EXPECT_EQ(classic->Board().TotalRows, 10);
    EXPECT_EQ(classic->Board().BlockList.size(), 100u);
    Seconds(0.6);
    EXPECT_EQ(classic->Tray().FilledSlotCount(), 3);

    // From now on the classic card goes to the mode selection, not the introduction.
    ui->PushScreen(S::MainScreenUI);
    Press(S::MainScreenUI, "Modes/classic");
    EXPECT_EQ(Current(), S::SelectBrixelModelPopup);
}

TEST_F(Tutorial, AGameScreenMadeBeforeTheTutorialStillStoresItsGameAfterIt) {
    PlayerInfo::Instance().TimerPlayedBefore(1);
    Press(S::MainScreenUI, "Modes/timer");
    ASSERT_EQ(Current(), S::GamePlayUI);
    ui->PushScreen(S::MainScreenUI);
    StartTutorial();
    CompleteTutorial();
    ASSERT_EQ(Current(), S::ClassicHelpIntro3Popup);
    Frames(1);
    Press(S::ClassicHelpIntro3Popup, "Panel/Play");
    ASSERT_EQ(Current(), S::GamePlayUI);
    Seconds(0.6);
    GameDataManager::Instance().SaveData();
    EXPECT_NE(ctx->prefs().GetString(GameDataManager::GameDataKey(GameMode::classic), ""), "");
}

TEST_F(Tutorial, BackingOutOfTheTutorialReturnsToTheModeListAndAFreshTutorialNextTime) {
    StartTutorial();
    Drag(0, 2, 1);
    ctx->input.QueueKey(Key::Back, true);
    Frames(1);
    ctx->input.QueueKey(Key::Back, false);
    Frames(2);
    EXPECT_EQ(Current(), S::MainScreenUI);
    EXPECT_TRUE(ui->Get(S::MainScreenUI)->node().ActiveInHierarchy());
    EXPECT_EQ(GameDataManager::Instance().isHelpRunning, 0);

    StartTutorial();
    EXPECT_EQ(help->helpMode, "Horizontal");
    EXPECT_FALSE(Filled(2, 0));
    EXPECT_EQ(Tray(), (std::vector<std::string>{"Bar2H(Clone)", "Bar3H(Clone)", "Dot1(Clone)"}));
    EXPECT_TRUE(help->HelpShown(1));
}

// The tutorial's hidden screen keeps a board and a tray after the back key; the revive of a classic
// game played afterwards must act on that game alone and charge once.
TEST_F(Tutorial, ACoinReviveAfterBackingOutRestoresTheGameNotTheTutorial) {
    RegisterProgress(*ctx);
    StartTutorial();
    Drag(0, 2, 1);
    ctx->input.QueueKey(Key::Back, true);
    Frames(1);
    ctx->input.QueueKey(Key::Back, false);
    Frames(2);
    ASSERT_EQ(Current(), S::MainScreenUI);
    GamePlay* tutorial = game;
    ASSERT_TRUE(tutorial->Board().GetBlockData(2, 0)->isFilled);

    auto& profile = PlayerInfo::Instance();
    profile.ClassicPlayedBefore(1);
    profile.Coin(35);
    GameState::Get().gamePlayMode = GameMode::classic;
    auto& doc = GameDataManager::Instance();
    doc.ResetGameData();
    ui->PushScreen(S::GamePlayUI);
    Seconds(1.2);
    auto* classic = ui->Get<GamePlay>(S::GamePlayUI);
    ASSERT_NE(classic, nullptr);
    ASSERT_NE(classic, tutorial);
    BlockShape one;
    one.objectBlocksids.push_back({0, 0, BlockColorName::RED});
    classic->Board().PlaceShape(one, 4, 4);
    doc.SetHeader("currentScore", "score", "10");
    doc.SavePoint();
    classic->Board().PlaceShape(one, 5, 5);
    doc.SetHeader("currentScore", "score", "20");
    doc.SavePoint();

    GameController::Revive(20, 20, OverReasonType::NoPlace);
    Press(S::ReviveNewPopup, "Panel/CoinRevive");
    Frames(2);
    EXPECT_EQ(profile.Coin(), 15) << "charged 20 once";
    EXPECT_EQ(Current(), S::GamePlayUI);
    EXPECT_TRUE(classic->Board().GetBlockData(4, 4)->isFilled);
    EXPECT_FALSE(classic->Board().GetBlockData(5, 5)->isFilled) << "the losing move is undone";
    for (int slot = 0; slot < BlockTrayManager::kSlotCount; ++slot) {
        ASSERT_TRUE(classic->Tray().Slot(slot)) << slot;
        EXPECT_EQ(classic->Tray().Slot(slot)->templateIndex, 0) << "the revive shapes, slot " << slot;
    }
    EXPECT_TRUE(tutorial->Board().GetBlockData(2, 0)->isFilled) << "the tutorial's board is left alone";
    EXPECT_EQ(tutorial->Board().TotalRows, 5);
}

}  // namespace
}  // namespace tf
