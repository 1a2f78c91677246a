/*
 * Tests the game screen from the outside: what its nodes show, and how held buttons, keys and time
 * move the falling piece. A typical test opens the game, places a known piece with Put, sends
 * input or runs frames, then compares the model's pivot or the nodes found by path. Put also sets
 * the gravity timer to -1000, so a piece moves by input alone unless the test sets dowmTime again.
 * PlayerInfo values that the screen reads on opening have to be set before OpenGame.
 */
#include "engine/scene/Image.h"
#include "falling/BlockManger.h"
#include "falling/FallingTestSupport.h"
#include "falling/NodeTetrisView.h"
#include "profile/PlayerInfo.h"

namespace tf {
namespace {

using S = UIScreens;
// Path prefix of the layout shown for operator type 0; tests append Left, Right or Down to reach
// its held buttons.
constexpr const char* kDouble = "Controls/OperatorDouble/";

class FallingScreen : public test::FallingScreenTest {};

TEST_F(FallingScreen, TheOperatorTypeShowsExactlyOneLayout) {
    struct Case {
        int type;
        const char* shown;
    };
    // Types 0, 1 and 2 have a layout each, and 5 stands for a value outside that range, which must
    // end up with the right-hand layout instead of none.
    for (Case c : {Case{0, "OperatorDouble"}, Case{1, "OperatorLeft"}, Case{2, "OperatorRight"},
                   Case{5, "OperatorRight"}}) {
        PlayerInfo::Instance().OperatorType(c.type);
        OpenGame();
        for (const char* name : {"OperatorDouble", "OperatorLeft", "OperatorRight"})
            EXPECT_EQ(At(S::InGameUI, std::string("Controls/") + name)->ActiveSelf(),
                      std::string(name) == c.shown)
                << c.type << " " << name;
    }
}

TEST_F(FallingScreen, OpeningShowsTheModelsValuesAndItsCellsWhereTheyBelong) {
    PlayerInfo::Instance().HighScore(4200);
    OpenGame();
    EXPECT_EQ(TextAt(S::InGameUI, "Play/Side/Speed/Value"), "X 1");
    EXPECT_EQ(TextAt(S::InGameUI, "Play/Side/Best/Value"), "4200");
    EXPECT_EQ(TextAt(S::InGameUI, "Play/Side/Level/Value"), "1");
    EXPECT_EQ(TextAt(S::InGameUI, "Play/Score/Value"), "0");
    // Piece 2 at (5, 2) covers columns 4 and 5 in rows 1 and 2, so the tick locks it. That creates
    // the cell "Field 4|1" and brings the next piece in at the top.
    Put(2, 5, 2);
    Model().TickDown();
    Node* area = At(S::InGameUI, InGameUI::kArea);
    Node* cell = area->Find("GameField/Field 4|1");
    ASSERT_NE(cell, nullptr);
    // Cells are 40 units apart, so column 4, row 1 lies at (122, -728).
    EXPECT_EQ(cell->LocalPosition(), (Vec2{40 * 4 - 38, 40 * 1 - 768}));
    int falling = 0, preview = 0;
    for (auto& child : area->Children()) {
        // A destroyed node can still be in the child list; counting it would mix cells of an
        // earlier piece into the totals.
        if (child->IsDestroyed()) continue;
        falling += child->Name().rfind("CurrentBlock ", 0) == 0;
        preview += child->Name().rfind("NextBlock ", 0) == 0;
    }
    EXPECT_GE(falling, 1) << "the new piece shows its cells in rows up to 19";
    EXPECT_EQ(preview, 4);
    Node* next = nullptr;
    for (auto& child : area->Children())
        if (!child->IsDestroyed() && child->Name().rfind("NextBlock ", 0) == 0) next = child.get();
    ASSERT_NE(next, nullptr);
    // The preview's piece is random, so the test reads a cell's column and row back from its node
    // name and derives the expected position from them.
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(next->Name().c_str(), "NextBlock %d|%d", &x, &y), 2);
    EXPECT_EQ(next->LocalPosition(), (Vec2{40.0f * x + 208, 40.0f * y - 688}));
}

TEST_F(FallingScreen, ASkinShowsFromTheNextRestartTintedOnlyForTheDefaultSkin) {
    OpenGame();
    Put(3, 5, 3);
    Model().TickDown();
    Model().TickDown();
    Node* field = At(S::InGameUI, std::string(InGameUI::kArea) + "/GameField");
    auto* image = field->Find("Field 5|1")->GetComponent<Image>();
    EXPECT_EQ(image->sprite, "Block/Block2/Square3") << "a fresh install uses Block2";
    EXPECT_EQ(image->color, Color()) << "drawn white";
    PlayerInfo::Instance().CurrentBlock(BlockType::Default);
    BlockManger::Instance().SetBlockById(BlockType::Default);
    Model().Restart();
    Put(3, 5, 3);
    Model().TickDown();
    Model().TickDown();
    // The restart empties the well, so the field and its image are looked up again instead of
    // being reused.
    field = At(S::InGameUI, std::string(InGameUI::kArea) + "/GameField");
    image = field->Find("Field 5|1")->GetComponent<Image>();
    EXPECT_EQ(image->sprite, "Block/default/Square3");
    EXPECT_EQ(image->color, Model().myTile[3].colTile) << "the default skin takes the piece's colour";
}

TEST_F(FallingScreen, AShortTapMovesOneColumnAndAHoldRepeats) {
    OpenGame();
    Put(1, 5, 10);
    Down(std::string(kDouble) + "Left");
    EXPECT_EQ(Model().posTileActiveXY[0], 4) << "the first step comes with the press";
    // Three frames are 0.05 s, less than the repeat interval of about 0.1 s, so releasing now must
    // leave the piece at column 4.
    Frames(3);
    Up(std::string(kDouble) + "Left");
    Seconds(0.5);
    EXPECT_EQ(Model().posTileActiveXY[0], 4);
    Down(std::string(kDouble) + "Right");
    // The press moves the pivot from 4 to 5, and two repeats within 0.21 s bring it to 7. The T
    // reaches one column to each side, so at pivot 8 it touches column 9 and can go no further.
    Seconds(0.21);
    EXPECT_EQ(Model().posTileActiveXY[0], 7) << "then a step about every 0.1 s";
    Seconds(1);
    EXPECT_EQ(Model().posTileActiveXY[0], 8) << "held against the wall: refused without effect";
    Up(std::string(kDouble) + "Right");
}

TEST_F(FallingScreen, FastDropEndsAtTheLockAndTheNextPieceNeedsANewPress) {
    OpenGame();
    Put(1, 5, 18);
    // Level 1 falls every 0.9 s. The drop from row 18 takes about 18 frames, or 0.3 s, so the
    // timer passes 0.9 on the way and a gravity step is already due when the new piece appears.
    Model().dowmTime = 0.8f;
    Down(std::string(kDouble) + "Down");
    const std::string settled = std::string(InGameUI::kArea) + "/GameField/Field 5|1";
    for (int i = 0; i < 30 && !At(S::InGameUI, settled); ++i) Frames(1);
    ASSERT_NE(At(S::InGameUI, settled), nullptr) << "one row a frame down to the floor";
    EXPECT_EQ(Model().posTileActiveXY, (std::array<int, 2>{5, 20}));
    EXPECT_FALSE(Model().isDoubleDown);
    Frames(1);
    EXPECT_EQ(Model().posTileActiveXY[1], 19) << "gravity's time kept running: its step comes at once";
    // Forty frames are about 0.67 s, shorter than one gravity interval, so a further fall could
    // come only from the button still being held.
    Frames(40);
    EXPECT_EQ(Model().posTileActiveXY[1], 19) << "still held: the new piece falls by gravity alone";
    Up(std::string(kDouble) + "Down");
}

TEST_F(FallingScreen, AZeroTimeScaleFreezesHeldButtonsAndGravity) {
    OpenGame();
    Put(1, 5, 10);
    // With the timer at 0, 2 s of running time would cost the piece two rows, so an unchanged
    // pivot shows that gravity stops as well as the held button.
    Model().dowmTime = 0;
    Down(std::string(kDouble) + "Right");
    ASSERT_EQ(Model().posTileActiveXY[0], 6);
    UIGameTetris::SetGamePause(true);
    Seconds(2);
    EXPECT_EQ(Model().posTileActiveXY, (std::array<int, 2>{6, 10}));
    UIGameTetris::SetGamePause(false);
    Seconds(0.2);
    EXPECT_GT(Model().posTileActiveXY[0], 6);
    Up(std::string(kDouble) + "Right");
}

TEST_F(FallingScreen, KeysUseTheSameRoutinesAndOnlyWhileTheGameIsCurrent) {
    OpenGame();
    Put(1, 5, 10);
    Key(Key::Left, true);
    Key(Key::Left, false);
    EXPECT_EQ(Model().posTileActiveXY[0], 4);
    Key(Key::Up, true);
    Key(Key::Up, false);
    // At pivot (4, 10) the T covers columns 3 to 5 of row 10. The turn empties (3,10) and fills
    // (4,9) below the pivot.
    EXPECT_EQ(Model().arrBlock[3][10], 0) << "turned: the T's left cell moved";
    EXPECT_EQ(Model().arrBlock[4][9], 1);
    Key(Key::Space, true);
    Key(Key::Space, false);
    Key(Key::Down, true);
    Frames(5);
    EXPECT_LT(Model().posTileActiveXY[1], 9);
    Key(Key::Down, false);
    Click(S::InGameUI, "TopBar/Pause");
    ASSERT_EQ(Current(), S::PauseUI);
    EXPECT_EQ(ctx->clock.timeScale, 0.0);
    int x = Model().posTileActiveXY[0];
    Key(Key::Right, true);
    Key(Key::Right, false);
    EXPECT_EQ(Model().posTileActiveXY[0], x) << "a covered game takes no keys";
}

TEST_F(FallingScreen, GiveUpStopsTheGameAndOpensTheResultsWithoutAnOffer) {
    OpenGame();
    Model().Score(700);
    Click(S::InGameUI, "TopBar/GiveUp");
    EXPECT_TRUE(Model().Lost());
    EXPECT_TRUE(IsOpen(S::GameOverUI));
    auto before = Model().posTileActiveXY;
    Seconds(3);
    EXPECT_EQ(Model().posTileActiveXY, before) << "nothing falls under the results";
    EXPECT_FALSE(IsOpen(S::ReviveNewPopup));
    EXPECT_EQ(TextAt(S::GameOverUI, "Panel/Score"), "700");
    Down(std::string(kDouble) + "Down");
    Frames(5);
    EXPECT_EQ(Model().posTileActiveXY, before) << "held buttons do nothing once lost";
}

TEST_F(FallingScreen, ALevelRiseShowsTheCoinTipAfter1Point5AndTheLevelAfter4Point5Seconds) {
    OpenGame();
    // One full row pays 100, so 900 becomes 1000, which is where level 2 begins.
    Model().Score(900);
    for (int x = 1; x <= 9; ++x) Model().arrGameField[static_cast<size_t>(x)][1] = 1;
    Model().DisplayGameField();
    ASSERT_EQ(Model().CurrentLevel.level, 2);
    Node* coinTip = At(S::InGameUI, "Play/Tips/Coin");
    Node* levelTip = At(S::InGameUI, "Play/Tips/Level");
    EXPECT_TRUE(At(S::InGameUI, "Play/Tips/Score")->ActiveSelf());
    EXPECT_EQ(TextAt(S::InGameUI, "Play/Tips/Score"), "100");
    // The waits add up from the clear: 1.4 s and 1.6 s lie on either side of the coin tip, 4.4 s
    // and 4.6 s on either side of the level tip, and 6.6 s is past the level tip's end.
    Seconds(1.4);
    EXPECT_FALSE(coinTip->ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(coinTip->ActiveSelf());
    EXPECT_EQ(TextAt(S::InGameUI, "Play/Tips/Coin"), "+1 coins");
    EXPECT_EQ(TextAt(S::InGameUI, "Play/Side/Level/Value"), "1") << "the label keeps the old level";
    Seconds(2.8);
    EXPECT_FALSE(levelTip->ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(levelTip->ActiveSelf());
    EXPECT_EQ(TextAt(S::InGameUI, "Play/Side/Level/Value"), "2");
    Seconds(2);
    EXPECT_FALSE(levelTip->ActiveSelf()) << "a tip hides when its rise ends";
    EXPECT_EQ(TextAt(S::InGameUI, "Play/Score/Value"), "1000");
}

TEST_F(FallingScreen, SoundOffMutesAndShowsTheOffImage) {
    OpenGame();
    Click(S::InGameUI, "TopBar/Audio");
    EXPECT_FALSE(PlayerInfo::Instance().AudioOn());
    EXPECT_TRUE(At(S::InGameUI, "TopBar/Audio/Off")->ActiveSelf());
    EXPECT_FALSE(At(S::InGameUI, "TopBar/Audio/On")->ActiveSelf());
    Frames(2);
    Click(S::InGameUI, "TopBar/Audio");
    EXPECT_TRUE(PlayerInfo::Instance().AudioOn());
    EXPECT_TRUE(At(S::InGameUI, "TopBar/Audio/On")->ActiveSelf());
}

}  // namespace
}  // namespace tf
