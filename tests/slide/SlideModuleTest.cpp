/*
 * Drives slide from the outside, through the mode button, the module registry and the back key,
 * with the whole game installed. The module is asked about the game before and after its screen
 * opens, because its answers for score, level, best and revive depend on a running game. The
 * single test is one long sequence, so each step starts from the state the previous one left.
 */
#include <gtest/gtest.h>

#include "core/CurrentGame.h"
#include "core/GameController.h"
#include "core/GameModule.h"
#include "engine/scene/Widgets.h"
#include "profile/PlayerInfo.h"
#include "slide/GamePlaySlideUI.h"
#include "support/InstalledGame.h"

namespace tf {
namespace {

// The whole game installed as main() does, the mode list open.
class SlideModuleTest : public test::InstalledGameTest {
  protected:
    void SetUp() override {
        InstallAndLoad();
        // With the flag at 1 the screen deals a drawn row in place of the tutorial board.
        PlayerInfo::Instance().HasSlideGuid(1);
    }
    UIScreens Current() const {
        BaseUI* c = ui->CurrentScreen();
        // An empty screen stack reads as NONEUI, so a comparison fails with a message where a null
        // pointer would crash.
        return c ? c->ID : UIScreens::NONEUI;
    }
    void PressBack() {
        // The key goes down and up in separate frames, so the game gets a frame to see each
        // change.
        ctx->input.QueueKey(Key::Back, true);
        Frames(1);
        ctx->input.QueueKey(Key::Back, false);
        Frames(1);
    }
};

TEST_F(SlideModuleTest, TheSlideButtonOpensTheGameWithItsMusicAndTheModuleAnswersForIt) {
    GameModule* module = Modules().For(GameMode::slide);
    ASSERT_NE(module, nullptr);
    EXPECT_FALSE(module->HasGame(GameMode::slide));
    EXPECT_FALSE(module->Revive(GameMode::slide, OverReasonType::NoPlace)) << "nothing to revive yet";
    // Sounds logged so far are thrown away, so the search after the click finds only music which
    // the click started.
    ctx->audio().TakePlays();
    Node* button = ui->Get(UIScreens::MainScreenUI)->node().Find("Modes/slide");
    ASSERT_NE(button, nullptr);
    button->GetComponent<Button>()->SimulateClick();
    Frames(2);
    EXPECT_EQ(Current(), UIScreens::GamePlaySlideUI);
    EXPECT_EQ(GameController::GamePlayMode(), GameMode::slide);
    bool music = false;
    for (auto& p : ctx->audio().TakePlays()) music |= p.music && p.path == "audio/bg5" && p.volume == 0.4f;
    EXPECT_TRUE(music) << "BgMusic at 0.4";
    EXPECT_TRUE(module->HasGame(GameMode::slide));
    EXPECT_EQ(module->GameScreen(GameMode::slide), UIScreens::GamePlaySlideUI);

    GamePlaySlideUI* game = GamePlaySlideUI::Instance();
    ASSERT_NE(game, nullptr);
    // Level 2 starts at 1000 points, so 1100 reaches it, and the best score follows at once
    // without waiting for the game to end.
    game->AddScoreClassic(1100);
    EXPECT_EQ(module->Score(GameMode::slide), 1100);
    EXPECT_EQ(module->Level(GameMode::slide), 2);
    EXPECT_EQ(module->BestScore(GameMode::slide), 1100);
    EXPECT_TRUE(module->Revive(GameMode::slide, OverReasonType::NoPlace));
    EXPECT_EQ(module->Score(GameMode::slide), 1100) << "a revive keeps the score";
    // Unlike the revive, a restart clears the score, but it stays on the same screen.
    module->Restart(GameMode::slide);
    EXPECT_EQ(module->Score(GameMode::slide), 0);
    EXPECT_EQ(Current(), UIScreens::GamePlaySlideUI);

    // The shell's back key reaches the game through the module: the slide pause.
    PressBack();
    EXPECT_EQ(Current(), UIScreens::SlideHelpUI);
    EXPECT_EQ(game->gameState, GamePlaySlideUI::GAMESTATE::PAUSED);
    // A freeze from outside does not stack a second pause.
    CurrentGame::Pause(true);
    Frames(1);
    EXPECT_EQ(Current(), UIScreens::SlideHelpUI);
}

}  // namespace
}  // namespace tf
