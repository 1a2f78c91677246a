/*
 * Runs star pop on its real screen, from button presses, pointer and key input down to coins, item
 * stock and the saved board. SetUp registers the services and loads the main scene, then OpenPop
 * stores a board, opens the mode and waits for the intro and the restore, since taps and items are
 * refused until the board has settled. Tests then act through scene nodes or directly on the
 * GameManager and let frames pass before they look at the result. Screen, game and module are
 * borrowed pointers owned by the context and its scene.
 */
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/GameModule.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "pop/DataManager.h"
#include "pop/GameManager.h"
#include "pop/GamePopUI.h"
#include "pop/GameUI.h"
#include "pop/PopModule.h"
#include "present/ColorSymbols.h"
#include "profile/PlayerInfo.h"
#include "progress/ProgressSetup.h"
#include "shell/ShellSetup.h"
#include "support/TestContext.h"
#include "ui/UIManager.h"

namespace tf::test {

// The main scene with the real layouts, the shell, progress and star pop, and the pop screen open
// on a prepared board.
class PopScreen : public ContextTest {
  protected:
    void SetUp() override {
        UseGameData();
        RegisterShell(*ctx);
        RegisterProgress(*ctx);
        // The container takes ownership of the module, and the plain pointer kept here is for
        // calling it later. The services and the module are registered before the scene is loaded.
        module = static_cast<PopModule*>(&ctx->Get<GameModules>().Add(std::make_unique<PopModule>()));
        module->Register(*ctx);
        // 3 marks the tutorial as done. With a lower value the tutorial board would replace the
        // one that OpenPop stores.
        PlayerInfo::Instance().PopPlayedBefore(3);
        ASSERT_TRUE(ctx->scenes.Load("MainScene"));
        Frames(1);
        ui = UIManager::Find();
        ASSERT_NE(ui, nullptr);
    }
    void OpenPop(const std::string& board = "0|0|1||1|0|1||2|0|2||3|0|2||4|0|3") {
        // The board has to be stored before Open, because the level start reads it once the intro
        // is over.
        DataManager::GetInstance().LevelData(board);
        GameController::GamePlayMode(GameMode::pop);
        module->Open(GameMode::pop);
        screen = ui->Get<GameUI>(UIScreens::GamePopUI);
        ASSERT_NE(screen, nullptr);
        game = screen->Game();
        ASSERT_NE(game, nullptr);
        Seconds(2.2);
        // The number of frames a restore takes depends on the board, so this polls, with a limit
        // that turns a stuck deal into a failure instead of an endless loop.
        for (int i = 0; i < 120 && game->Dealing(); ++i) Frames(1);
        ASSERT_FALSE(game->Dealing());
    }
    // Adding 0.5 rounds to the nearest frame, so a product such as 0.3 * 60 that lands just under
    // 18 is not cut to 17.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    Node* At(const std::string& path) const { return screen->node().Find(path); }
    std::string TextOf(const std::string& path) const {
        Node* n = At(path);
        auto* t = n ? n->GetComponent<Text>() : nullptr;
        // A marker that no label uses keeps a missing node or component apart from a label that is
        // empty.
        return t ? t->text : "<none>";
    }
    void Press(const std::string& path) {
        Node* n = At(path);
        auto* b = n ? n->GetComponent<Button>() : nullptr;
        ASSERT_NE(b, nullptr) << path;
        b->SimulateClick();
        Frames(1);
    }
    UIScreens Current() const { return ui->CurrentScreen() ? ui->CurrentScreen()->ID : UIScreens::NONEUI; }
    int Coins() { return PlayerInfo::Instance().Coin(); }
    void SetCoins(int c) { PlayerInfo::Instance().Coin(c); }

    PopModule* module = nullptr;
    UIManager* ui = nullptr;
    GameUI* screen = nullptr;
    GameManager* game = nullptr;
    static constexpr const char* kPaint = "Content/Items/ChangeColor";
    static constexpr const char* kShuffle = "Content/Items/ChangeOrder";
};

// The pair of 1s leaves columns 0 and 1 empty, so the 2, 2, 3 move two columns left. Node names
// follow the cell, so the star from column 4 is now Star_2_0 and the name Star_4_0 is gone.
TEST_F(PopScreen, StarsAreNamedByCellAndATapPops) {
    OpenPop();
    ASSERT_NE(At("Content/Play/Board/Star_4_0"), nullptr);
    auto* hit = At("Content/Play/Board/Star_0_0")->GetComponent<HitArea>();
    ASSERT_NE(hit, nullptr);
    hit->PointerDown(PointerEvent{});
    Seconds(0.5);
    EXPECT_EQ(DataManager::GetInstance().curScore(), 20);
    EXPECT_EQ(TextOf("Content/TopBar/Score"), "20");
    // Compaction renamed the stars that moved.
    EXPECT_NE(At("Content/Play/Board/Star_0_0"), nullptr);
    EXPECT_EQ(At("Content/Play/Board/Star_4_0"), nullptr);
    EXPECT_EQ(DataManager::GetInstance().LevelData(), "0|0|2||1|0|2||2|0|3");
}

TEST_F(PopScreen, ColourChangeBuysOnlyAtEmptyStockAndTogglesItsMode) {
    struct Case {
        int coins, stock;
        bool popup;
        int coinsAfter, stockAfter;
        const char* label;
    };
    // The item costs 10 coins. With 9 the coin popup opens and the game pauses; with 10 one is
    // bought and the mode starts; with 2 in stock the 30 coins are not touched. The label shows
    // the price only while the stock is empty.
    for (Case c : {Case{9, 0, true, 9, 0, "10 Coins"}, Case{10, 0, false, 0, 1, "X 1"},
                   Case{30, 2, false, 30, 2, "X 2"}}) {
        SCOPED_TRACE(c.coins);
        OpenPop();
        SetCoins(c.coins);
        DataManager::GetInstance().UserItemChangeColor(c.stock);
        // The cases share one game, and a mode left on would make the press below switch it off
        // instead of on.
        game->currentItemModel = ItemModel::None;
        Press(kPaint);
        EXPECT_EQ(Current() == UIScreens::CoinPopup, c.popup);
        EXPECT_EQ(game->pasueGame, c.popup);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(DataManager::GetInstance().UserItemChangeColor(), c.stockAfter);
        EXPECT_EQ(TextOf(std::string(kPaint) + "/Count"), c.label);
        EXPECT_EQ(game->currentItemModel, c.popup ? ItemModel::None : ItemModel::ChangeColor);
        EXPECT_EQ(At(GameUI::kItemTip)->ActiveSelf(), !c.popup);
        if (c.popup) {
            // Closing the popup has to lift the pause it caused; the frames give it time to go
            // away.
            ui->CurrentScreen()->Close();
            Frames(15);
            EXPECT_FALSE(game->pasueGame);
            continue;
        }
        Press(kPaint);  // off again: nothing used
        EXPECT_EQ(game->currentItemModel, ItemModel::None);
        // Buying and using are separate steps: switching the mode on or off leaves the stock as it
        // is, and one is used only when a star is painted.
        EXPECT_EQ(DataManager::GetInstance().UserItemChangeColor(), c.stockAfter);
    }
}

TEST_F(PopScreen, PickerPlacesByTheTappedStarAndClosingUsesNothing) {
    OpenPop();
    DataManager::GetInstance().UserItemChangeColor(2);
    Press(kPaint);
    game->OnTouchStar(3, 0);
    EXPECT_TRUE(screen->PickerShown());
    EXPECT_FALSE(game->TouchAccepted());
    EXPECT_EQ(At(GameUI::kItemBg)->anchoredPosition.y, -308.0f);
    // The arrow moves 63 units per column: column 3 gives -279.5 + 189 + 1 = -89.5. The frame's
    // height depends on the row instead.
    EXPECT_EQ(At(GameUI::kItemArrow)->anchoredPosition.x, -279.5f + 63 * 3 + 1);
    // The row comes first here, while OnTouchStar takes the column first. Row 2 raises the frame
    // by 128 and column 5 puts the arrow at 36.5.
    screen->SetItemPlanPos(2, 5);
    EXPECT_EQ(At(GameUI::kItemBg)->anchoredPosition.y, -308.0f + 128);
    EXPECT_EQ(At(GameUI::kItemArrow)->anchoredPosition.x, -279.5f + 63 * 5 + 1);
    // Closing without a choice must also end the item mode and give touch back, or the board would
    // stay locked with nothing on it to close.
    Press("Content/ItemObj/Frame/itembg/Close");
    EXPECT_FALSE(screen->PickerShown());
    EXPECT_TRUE(game->TouchAccepted());
    EXPECT_EQ(DataManager::GetInstance().UserItemChangeColor(), 2);
    EXPECT_EQ(game->currentItemModel, ItemModel::None);

    Press(kPaint);
    game->OnTouchStar(4, 0);
    Press("Content/ItemObj/Frame/itembg/Color1");
    EXPECT_EQ(game->At(4, 0)->color, 1);
    EXPECT_EQ(DataManager::GetInstance().UserItemChangeColor(), 1);
    EXPECT_EQ(TextOf(std::string(kPaint) + "/Count"), "X 1");
    EXPECT_TRUE(game->TouchAccepted());
}

// The rotation has no mode to switch on: one press pays 20 coins and uses the item, so the stock
// is 0 again at once. The colours 1, 1, 2, 2, 3 each take the one two places on and become 2, 2,
// 3, 1, 1.
TEST_F(PopScreen, ColourRotationBuysAndUsesAtOnce) {
    OpenPop();
    SetCoins(20);
    Press(kShuffle);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(DataManager::GetInstance().UserItemChangeOrder(), 0);
    EXPECT_EQ(TextOf(std::string(kShuffle) + "/Count"), "20 Coins");
    Frames(8);
    EXPECT_EQ(game->BoardText(), "0|0|2||1|0|2||2|0|3||3|0|1||4|0|1");
    Press(kShuffle);  // no coins left: the coin popup, nothing taken
    EXPECT_EQ(Current(), UIScreens::CoinPopup);
    EXPECT_EQ(game->BoardText(), "0|0|2||1|0|2||2|0|3||3|0|1||4|0|1");
}

// Opens the mode without OpenPop, whose own waits would use up part of the four seconds measured
// here. The checks at 3.9 s and 4.1 s enclose the moment when the step appears.
TEST_F(PopScreen, TutorialStepDueFourSecondsAfterOpening) {
    PlayerInfo::Instance().PopPlayedBefore(1);
    DataManager::GetInstance().LevelData("");
    GameController::GamePlayMode(GameMode::pop);
    module->Open(GameMode::pop);
    screen = ui->Get<GameUI>(UIScreens::GamePopUI);
    ASSERT_NE(screen, nullptr);
    Seconds(3.9);
    EXPECT_FALSE(At("Step2Button")->ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(At("Step1Button")->ActiveSelf());
    EXPECT_TRUE(At("Step2Button")->ActiveSelf());
    EXPECT_EQ(screen->Game()->BoardText(), DataManager::BeforeLevelData);
    // Each step button stores the next progress value and shows the following step. The last one
    // stores 3, after which level starts use normal boards.
    Press("Step2Button");
    EXPECT_EQ(PlayerInfo::Instance().PopPlayedBefore(), 2);
    EXPECT_TRUE(At("Step3Button")->ActiveSelf());
    Press("Step3Button");
    EXPECT_EQ(PlayerInfo::Instance().PopPlayedBefore(), 3);
    EXPECT_FALSE(At("Step3Button")->ActiveSelf());
}

TEST_F(PopScreen, KeysMoveACursorAndTapTheStarUnderIt) {
    OpenPop();
    ctx->input.QueueKey(Key::Right, true);
    Frames(1);  // the first key shows the cursor where it is
    // The key is released before it is pressed again so that the second press counts as a new one.
    // It moves the cursor from [0, 0] to [1, 0].
    ctx->input.QueueKey(Key::Right, false);
    ctx->input.QueueKey(Key::Right, true);
    Frames(1);
    ctx->input.QueueKey(Key::Right, false);
    ctx->input.QueueKey(Key::Enter, true);
    Frames(1);
    ctx->input.QueueKey(Key::Enter, false);
    Seconds(0.5);
    // The cursor stood on [1, 0], one of the pair of 1s.
    EXPECT_EQ(DataManager::GetInstance().curScore(), 20);
    // Down from the bottom row reaches the item buttons; Enter presses the one in focus.
    SetCoins(10);
    // Right and Left cancel out, so Enter lands on the first item button, the paint. The stock is
    // empty, so the press spends the 10 coins.
    for (Key k : {Key::Down, Key::Right, Key::Left, Key::Enter}) {
        ctx->input.QueueKey(k, true);
        Frames(1);
        ctx->input.QueueKey(k, false);
    }
    Frames(2);
    EXPECT_EQ(game->currentItemModel, ItemModel::ChangeColor);
    EXPECT_EQ(Coins(), 0);
    ctx->input.QueueKey(Key::Up, true);
    Frames(1);
    ctx->input.QueueKey(Key::Up, false);
    ctx->input.QueueKey(Key::Enter, true);
    Frames(1);
    ctx->input.QueueKey(Key::Enter, false);
    Frames(2);
    EXPECT_TRUE(screen->PickerShown());  // back on the stars: Enter taps one for the paint
}

}  // namespace tf::test

namespace tf::test {

// Asking for the best score also updates it. A run of 1200 leaves the stored 1500 and the record
// mark alone; a run of 2000 is stored as the new best and sets the mark.
TEST_F(PopScreen, ResultsBestScoreIsRaisedToTheRunsScore) {
    auto& data = DataManager::GetInstance();
    ctx->prefs().SetInt("PopHighScore", 1500);
    data.curScore(1200);
    GameController::IsHighScore(0);
    EXPECT_EQ(module->BestScore(GameMode::pop), 1500);
    EXPECT_EQ(GameController::IsHighScore(), 0);
    data.curScore(2000);
    EXPECT_EQ(module->BestScore(GameMode::pop), 2000);
    EXPECT_EQ(GameController::IsHighScore(), 1);
    EXPECT_EQ(module->Score(GameMode::pop), 2000);
}

}  // namespace tf::test

namespace tf::test {

// The host sleeps once nothing runs: a settled board must leave no routine or tween behind, after
// the deal as after a pop with its effects.
TEST_F(PopScreen, SettledBoardLeavesNothingRunning) {
    OpenPop();
    // Gives the effects and delayed calls that follow the opening time to finish, so whatever is
    // still counted after this would keep the host awake.
    Seconds(4.5);
    EXPECT_EQ(ctx->scheduler.Count(), 0u);
    EXPECT_EQ(ctx->tweens.Count(), 0u);
    game->OnTouchStar(0, 0);
    Seconds(4);
    EXPECT_EQ(DataManager::GetInstance().curScore(), 20);
    EXPECT_EQ(ctx->scheduler.Count(), 0u);
    EXPECT_EQ(ctx->tweens.Count(), 0u);
}

}  // namespace tf::test

namespace tf::test {

// The pause's switch is labelled one-tap: on must mean one tap, and it must show the mode in
// force when the pause opens.
TEST_F(PopScreen, PauseSwitchOnMeansOneTapAndShowsTheStoredMode) {
    OpenPop("0|0|1||1|0|1||2|0|2||3|0|2");
    ctx->input.QueueKey(Key::Back, true);
    Frames(1);
    ctx->input.QueueKey(Key::Back, false);
    Frames(15);
    ASSERT_EQ(Current(), UIScreens::HelpUI);
    EXPECT_TRUE(game->pasueGame);
    auto* toggle = ui->Get(UIScreens::HelpUI)->node().Find("Panel/ClickMode/Switch")->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->IsOn());
    toggle->SimulateClick();
    Frames(1);
    // The switch and the stored value run opposite ways: on is 0 for one tap, off is 1 for two
    // taps. With nothing stored the switch shows on.
    EXPECT_EQ(ctx->prefs().GetInt("PopClickMode", -1), 1);
    ui->Get(UIScreens::HelpUI)->node().Find("Panel/Continue")->GetComponent<Button>()->SimulateClick();
    Frames(15);
    EXPECT_EQ(Current(), UIScreens::GamePopUI);
    EXPECT_FALSE(game->pasueGame);
    game->OnTouchStar(0, 0);
    EXPECT_TRUE(game->At(0, 0)->highlighted);  // two taps now: the first only highlights
    EXPECT_EQ(DataManager::GetInstance().curScore(), 0);
    game->ButtonPauseClicked();
    Frames(15);
    // This is the same toggle as before, so opening the pause again must refresh it from the
    // stored mode.
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(game->At(0, 0)->highlighted);  // the pause dropped the selection
}

// The results' back key leaves as the home button does, so a failed run does not come back.
TEST_F(PopScreen, ResultsBackKeyRestartsTheRun) {
    OpenPop();
    // A run in progress at level 3, so the checks below can tell a restart from a mere change of
    // screen.
    DataManager::GetInstance().SetCurLevel(3);
    DataManager::GetInstance().curScore(5000);
    ui->PushPopup(UIScreens::GameOverUI);
    Frames(15);
    ASSERT_EQ(Current(), UIScreens::GameOverUI);
    ctx->input.QueueKey(Key::Back, true);
    Frames(1);
    ctx->input.QueueKey(Key::Back, false);
    Frames(15);
    EXPECT_EQ(Current(), UIScreens::MainScreenUI);
    EXPECT_EQ(ctx->prefs().GetInt("Level", 0), 1);
    EXPECT_EQ(DataManager::GetInstance().curScore(), 0);
    EXPECT_EQ(DataManager::GetInstance().LevelData(), "");
}

}  // namespace tf::test

namespace tf::test {

// Leaving mid-pop (back key, pause, back to the start) cancels the screen's routines; the next
// opening must still take taps.
TEST_F(PopScreen, BoardLeftMidSequenceTakesTapsAgainOnReturn) {
    // Builds a bottom row of ten 1s with a pair of 2s on top. Ten stars go three frames apart, so
    // the pop is still running when the pause and the way back to the start cut it off a few
    // frames later.
    std::string row;
    for (int x = 0; x < 10; ++x) row += (x ? "||" : "") + std::to_string(x) + "|0|1";
    OpenPop(row + "||0|1|2||1|1|2");
    game->OnTouchStar(0, 0);
    ASSERT_TRUE(game->isBeingDelete);
    game->ButtonPauseClicked();
    Frames(3);
    ui->Get(UIScreens::HelpUI)->node().Find("Panel/BackToStart")->GetComponent<Button>()->SimulateClick();
    Frames(3);
    ASSERT_EQ(Current(), UIScreens::MainScreenUI);
    EXPECT_TRUE(game->isBeingDelete);  // the sequence was cut off
    // The second opening has to clear the flag, since the routine that would have lowered it no
    // longer exists.
    module->Open(GameMode::pop);
    Seconds(2.2);
    for (int i = 0; i < 120 && game->Dealing(); ++i) Frames(1);
    EXPECT_TRUE(game->TouchAccepted());
    EXPECT_FALSE(game->pasueGame);
    game->OnTouchStar(0, 0);
    Seconds(0.6);
    EXPECT_GT(DataManager::GetInstance().curScore(), 0);
}

// A paid rotation rewrites every cell over frames: pressed during the intro or the deal it waits,
// taking no coins.
TEST_F(PopScreen, ColourRotationWaitsForASettledBoard) {
    OpenPop();
    SetCoins(40);
    // Starts the level again on the open screen, so the press one second later falls inside the
    // intro. The 40 coins would pay for two rotations, so lack of money cannot be what stops it.
    game->GameStart();
    Seconds(1);
    Press(kShuffle);
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(DataManager::GetInstance().UserItemChangeOrder(), 0);
    EXPECT_FALSE(game->Rotating());
}

}  // namespace tf::test

namespace tf::test {

TEST_F(PopScreen, ColourSymbolsFollowTheSettingsSwitch) {
    OpenPop();
    EXPECT_EQ(At("Content/Play/Board/Star_0_0/Symbol"), nullptr);  // off by default
    ui->PushPopup(UIScreens::SettingsPopup);
    Frames(15);
    auto* toggle =
        ui->Get(UIScreens::SettingsPopup)->node().Find("Panel/ColorSymbols/Switch")->GetComponent<Toggle>();
    EXPECT_FALSE(toggle->IsOn());
    toggle->SimulateClick();
    Frames(1);
    EXPECT_EQ(ctx->prefs().GetInt(ColorSymbols::kKey, 0), 1);
    // Opens the board again so that the stars are set up with the switch on. The last star has
    // colour 3, and its symbol is compared with that sprite.
    OpenPop();
    Node* symbol = At("Content/Play/Board/Star_4_0/Symbol");
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetComponent<Image>()->sprite, ColorSymbols::Sprite(3));
    // The paint item's choices show the same symbols as the stars they paint, once shown.
    screen->ShowPicker();
    Frames(1);
    Node* choice = At(std::string(GameUI::kItemBg) + "/Color2/Symbol");
    ASSERT_NE(choice, nullptr);
    // The sprite is looked up through the screen's table from colour to symbol, so the choice for
    // colour 2 is compared with the table's entry rather than with sprite 2 itself.
    EXPECT_EQ(choice->GetComponent<Image>()->sprite, ColorSymbols::Sprite(GamePopUI::kSymbolOfColor[2]));
}

}  // namespace tf::test
