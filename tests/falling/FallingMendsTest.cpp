/*
 * Drives the falling-block game through its screens with keys, clicks and focus changes, and
 * checks which parts of a running game survive a pause, a replay, a revive or an exit. The stored
 * game ties the screens together: opening the pause writes it, continuing reloads it, and a
 * replayed or ended game is stored empty. The other shared state is the clock's time scale, 0
 * while frozen and 1 while playing, which many of the tests read after a screen change.
 */
#include "core/GameState.h"
#include "falling/FallingTestSupport.h"
#include "profile/PlayerInfo.h"
#include "progress/AchievementsType.h"
#include "shell/HomeUI.h"

namespace tf {
namespace {

using S = UIScreens;

class FallingMends : public test::FallingScreenTest {
  protected:
    void PressBack() {
        Key(Key::Back, true);
        Key(Key::Back, false);
    }
    // Settles an O piece at the floor's left through a lock, so it is recorded and stored.
    void SettleOne() {
        // Piece 2 at pivot (2, 2) covers (1,1), (2,1), (1,2) and (2,2). It already rests on the
        // floor, so a single TickDown locks it.
        Put(2, 2, 2);
        Model().TickDown();
        ASSERT_EQ(Model().arrGameField[1][1], 2);
    }
    // Gives the raw stored text, or an empty text if the mode has no key. A "classicblock" in it
    // means that at least one cell was recorded.
    std::string Stored() {
        return ctx->prefs().GetString(GameDataManager::GameDataKey(GameMode::tetris), "");
    }
    // Looks for the cell's node on the screen instead of reading the model's array, so it tells
    // what the player would see.
    bool FieldShown(int x, int y) {
        return At(S::InGameUI, std::string(InGameUI::kArea) + "/GameField/Field " + std::to_string(x) + "|" +
                                   std::to_string(y)) != nullptr;
    }
    void LoseAt(int score, int lines) {
        Model().Score(score);
        Model().Lines(lines);
        // Matching the level to the score leaves no level rise to pay for, which keeps coin counts
        // in the tests exact.
        Model().CurrentLevel = UIGameTetris::GetUpdateLevel(score);
        // One column filled up to row 19 loses the game without completing a row, so score and
        // lines stay as given.
        for (int y = 1; y <= 19; ++y) Model().arrGameField[3][static_cast<size_t>(y)] = 4;
        Model().DisplayGameField();
        // The offer follows the loss by 0.2 s, so 0.3 s is long enough to reach it.
        Seconds(0.3);
        ASSERT_TRUE(IsOpen(S::ReviveNewPopup));
    }
};

TEST_F(FallingMends, TheBackKeyOnTheGamePausesItBeforeThePausePopupOpens) {
    OpenGame();
    Put(1, 5, 12);
    // Put parks gravity at -1000, which would hold the piece still even without a pause. Counting
    // from 0, the 2 s below would bring two falls at the first level's 0.9 s interval.
    Model().dowmTime = 0;
    PressBack();
    EXPECT_EQ(Current(), S::PauseUI);
    EXPECT_EQ(ctx->clock.timeScale, 0.0);
    Seconds(2);
    EXPECT_EQ(Model().posTileActiveXY[1], 12) << "nothing falls under the pause";
    PressBack();
    EXPECT_EQ(Current(), S::InGameUI);
    EXPECT_EQ(ctx->clock.timeScale, 1.0);
}

TEST_F(FallingMends, AFocusRegainedUnderAPopupLeavesTheGameFrozen) {
    OpenGame();
    ctx->RaiseFocus(false);
    Frames(1);
    EXPECT_EQ(ctx->clock.timeScale, 0.0) << "a focus loss pauses";
    ctx->RaiseFocus(true);
    Frames(1);
    EXPECT_EQ(ctx->clock.timeScale, 1.0) << "uncovered, the game runs again";
    // From here the pause covers the game, so regaining the focus must leave the time scale at 0
    // until Continue is clicked.
    Click(S::InGameUI, "TopBar/Pause");
    ctx->RaiseFocus(false);
    Frames(1);
    ctx->RaiseFocus(true);
    Frames(1);
    EXPECT_EQ(ctx->clock.timeScale, 0.0) << "under the pause it stays paused";
    Seconds(0.5);
    Click(S::PauseUI, "Panel/Continue");
    EXPECT_EQ(Current(), S::InGameUI);
    EXPECT_EQ(ctx->clock.timeScale, 1.0);
}

TEST_F(FallingMends, ReplayFromThePauseStartsAnEmptyWellAndStoresIt) {
    OpenGame();
    SettleOne();
    // A nonzero score makes the reset to 0 after Replay visible.
    Model().Score(400);
    Click(S::InGameUI, "TopBar/Pause");
    ASSERT_NE(Stored().find("classicblock"), std::string::npos) << "the pause stored the game";
    Click(S::PauseUI, "Panel/Replay");
    EXPECT_EQ(Current(), S::InGameUI);
    EXPECT_EQ(ctx->clock.timeScale, 1.0);
    EXPECT_FALSE(FieldShown(1, 1)) << "the abandoned game does not come back";
    EXPECT_EQ(Model().Score(), 0);
    EXPECT_EQ(Stored().find("classicblock"), std::string::npos);
    // Continue instead brings the stored game back, as stored when the pause opened.
    SettleOne();
    Frames(1);
    Click(S::InGameUI, "TopBar/Pause");
    Seconds(0.5);
    Click(S::PauseUI, "Panel/Continue");
    EXPECT_TRUE(FieldShown(1, 1));
}

TEST_F(FallingMends, ACoinReviveKeepsScoreLinesAndLevelThroughAPauseOnAnEmptyWell) {
    PlayerInfo::Instance().Coin(100);
    OpenGame();
    LoseAt(3500, 12);
    Seconds(0.5);
    Click(S::ReviveNewPopup, "Panel/CoinRevive");
    EXPECT_EQ(Current(), S::InGameUI);
    // The revive costs 20 of the 100 coins.
    EXPECT_EQ(PlayerInfo::Instance().Coin(), 80);
    EXPECT_EQ(ctx->clock.timeScale, 1.0);
    EXPECT_EQ(Model().Score(), 3500);
    EXPECT_EQ(Model().Lines(), 12);
    EXPECT_EQ(Model().CurrentLevel.level, 3);
    EXPECT_FALSE(FieldShown(3, 1));
    EXPECT_EQ(TextAt(S::InGameUI, "Play/Score/Value"), "3500");
    Click(S::InGameUI, "TopBar/Pause");
    Seconds(0.5);
    Click(S::PauseUI, "Panel/Continue");
    EXPECT_EQ(Model().Score(), 3500) << "reopening reloads the stored game: the kept values were stored";
    EXPECT_EQ(Model().Lines(), 12);
    EXPECT_EQ(Model().CurrentLevel.level, 3);
    EXPECT_EQ(TextAt(S::InGameUI, "Play/Side/Lines/Value"), "12");
}

TEST_F(FallingMends, ADeclinedOfferShowsTheResultsAndTheEndedGameNeverReturns) {
    OpenGame();
    SettleOne();
    LoseAt(900, 2);
    Seconds(0.5);
    Click(S::ReviveNewPopup, "Panel/Close");
    ASSERT_TRUE(IsOpen(S::GameOverUI));
    EXPECT_EQ(TextAt(S::GameOverUI, "Panel/Score"), "900");
    EXPECT_EQ(Stored().find("classicblock"), std::string::npos) << "only the empty game is stored";
    PressBack();
    EXPECT_EQ(Current(), S::MainScreenUI) << "the back key leaves the results as home does";
    EXPECT_EQ(ctx->clock.timeScale, 1.0) << "the rest of the game gets its time back";
    OpenGame();
    EXPECT_FALSE(FieldShown(1, 1));
    EXPECT_FALSE(Model().Lost());
    EXPECT_EQ(Model().Score(), 0);
}

TEST_F(FallingMends, TheResultsReplayStartsANewGameOnTheScreen) {
    OpenGame();
    SettleOne();
    Click(S::InGameUI, "TopBar/GiveUp");
    ASSERT_TRUE(IsOpen(S::GameOverUI));
    Seconds(0.5);
    Click(S::GameOverUI, "Panel/Replay");
    EXPECT_EQ(Current(), S::InGameUI);
    EXPECT_FALSE(Model().Lost());
    EXPECT_FALSE(FieldShown(1, 1));
    EXPECT_FALSE(IsOpen(S::GameOverUI));
}

TEST_F(FallingMends, TheStartScreensBackKeyIsItsHomeButtonAndStartBeginsEmpty) {
    OpenGame();
    SettleOne();
    Frames(1);
    ui->PushScreen(S::HomeUI);
    PressBack();
    EXPECT_EQ(Current(), S::MainScreenUI) << "not an empty window";
    ui->PushScreen(S::HomeUI);
    Frames(1);
    // The game left behind had a cell at (1,1), so its absence afterwards shows that Start did not
    // resume that game.
    Click(S::HomeUI, "Start");
    EXPECT_EQ(Current(), S::InGameUI);
    EXPECT_FALSE(FieldShown(1, 1));
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

TEST_F(FallingMends, AnAchievementTipOverTheGameLeavesItPlayable) {
    OpenGame();
    // Another mode's achievement announced while this game runs (the falling-block game earns none).
    ui->ShowTipsPopup(0, AchievementId(AchievementsType::PrimaryBrixel));
    Frames(1);
    ASSERT_EQ(Current(), S::TipPopup);
    Put(1, 5, 12);
    Key(Key::Left, true);
    Key(Key::Left, false);
    EXPECT_EQ(Model().posTileActiveXY[0], 4) << "the tip takes neither the pointer nor the keys";
    ctx->RaiseFocus(false);
    Frames(1);
    ctx->RaiseFocus(true);
    Frames(1);
    EXPECT_EQ(ctx->clock.timeScale, 1.0) << "nothing covers the game: it runs again";
}

}  // namespace
}  // namespace tf
