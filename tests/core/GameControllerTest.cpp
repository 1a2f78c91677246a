/*
 * Checks the controller's score and revive bookkeeping, its start-up work and its window stack
 * inside a test context. The revive and score tests use static calls whose results land in
 * GameState, so they need no controller node. The other tests add the component to a node under
 * the root and step a frame before looking, and they follow the effects in the preferences, the
 * input state and the node tree.
 */
#include "core/GameController.h"

#include <gtest/gtest.h>

#include "present/LocalizationManager.h"
#include "support/FakeGameModule.h"
#include "support/TestContext.h"

namespace tf {
namespace {

class Controller : public test::ContextTest {
protected:
    void SetUp() override {
        // A row is a key followed by its English and Chinese text. With en_US enabled, the revive
        // test below reads its expected titles from the first text column.
        ctx->Emplace<LocalizationManager>(
            "GameOver.reason1,Time's up!,时间到！\nGameOver.reason3,No room left,没有空间了\n"
            "GameOver.reason4,Level {0} failed,第{0}关失败\n");
        LocalizationManager::Instance().Enable("en_US");
    }
};

// The price follows 20 * (ReviveTimes + 1): 0 gives 20, 1 gives 40 and 2 gives 60.
TEST_F(Controller, RevivePriceGrowsPerGameAndResetsOnGameOver) {
    auto& st = GameState::Get();
    EXPECT_EQ(GameController::ReviveCoin(), 20);
    st.ReviveTimes = 1;
    EXPECT_EQ(GameController::ReviveCoin(), 40);
    st.ReviveTimes = 2;
    EXPECT_EQ(GameController::ReviveCoin(), 60);
    // Non-zero values, so that the zeros checked after GameOver prove a reset and not an untouched
    // start value.
    st.VideoReviveTimes = 1;
    st.EnabmeItemTimes = 3;
    st.ReviveVideoReward = 1;
    GameController::GameOver();  // no screen stack here: the counters still reset
    EXPECT_EQ(GameController::ReviveCoin(), 20);
    EXPECT_EQ(st.VideoReviveTimes, 0);
    EXPECT_EQ(st.EnabmeItemTimes, 0);
    EXPECT_EQ(st.ReviveVideoReward, 0);
    EXPECT_EQ(st.VideoReviveTotalTimes, 1);  // one video revive per game
}

TEST_F(Controller, ReviveStoresScoreAndReason) {
    // The level of the installed game fills {0} in the reason4 text, which is how "Level 7 failed"
    // comes about.
    test::FakeGameModule::Install(*ctx, {GameMode::pop}).level = 7;
    GameController::GamePlayMode(GameMode::pop);
    struct Case {
        OverReasonType reason;
        const char* title;
    } cases[] = {{OverReasonType::TimeOut, "Time's up!"},
                 {OverReasonType::NoPlace, "No room left"},
                 {OverReasonType::ContinueLevel, "Level 7 failed"}};
    for (auto c : cases) {
        GameController::Revive(310, 500, c.reason);
        EXPECT_EQ(GameState::Get().OverReasonTitle, c.title);
        EXPECT_EQ(GameState::Get().CurrentOverReasonType, c.reason);
    }
    EXPECT_EQ(GameController::currentscore(), 310);
    EXPECT_EQ(GameController::currentbestscore(), 500);
    auto plays = ctx->audio().TakePlays();
    EXPECT_TRUE(plays.empty());  // no sounds loaded in this fixture, and the miss is only logged
}

TEST_F(Controller, StartCountsLaunchesAndClearsTheHighScoreFlag) {
    ctx->prefs().SetInt("LaunchCount", 4);
    // The overload with an argument sets the flag and the one without reads it. Raising it first
    // shows that the start clears it.
    GameController::IsHighScore(1);
    Node* n = Root()->CreateChild("GameController");
    n->AddComponent<GameController>();
    Frames(1);
    EXPECT_EQ(ctx->prefs().GetInt("LaunchCount"), 5);
    EXPECT_EQ(GameController::IsHighScore(), 0);
    // A second controller removes itself and counts nothing.
    Node* second = Root()->CreateChild("GameController2");
    second->AddComponent<GameController>();
    Frames(1);
    EXPECT_EQ(ctx->prefs().GetInt("LaunchCount"), 5);
    EXPECT_EQ(GameController::Find(), n->GetComponent<GameController>());
    EXPECT_EQ(Root()->Find("GameController2"), nullptr);
}

TEST_F(Controller, BackWithAnEmptyWindowStackBlocksTouchBriefly) {
    Node* n = Root()->CreateChild("GameController");
    auto* gc = n->AddComponent<GameController>();
    Frames(1);
    gc->OnBackButtonPressed();
    EXPECT_TRUE(ctx->input.TouchBlocked());
    // The block holds right after the press and must have ended by the 31st frame.
    Frames(31);
    EXPECT_FALSE(ctx->input.TouchBlocked());
    // A plain window that is no screen is removed from the stack and destroyed.
    Node* w = Root()->CreateChild("Store");
    // Pushing a window that is already on the stack adds no second entry, so a single back press
    // empties it.
    gc->PushWindow(w);
    gc->PushWindow(w);
    EXPECT_EQ(gc->WindowStack().size(), 1u);
    gc->OnBackButtonPressed();
    EXPECT_TRUE(gc->WindowStack().empty());
    Frames(1);
    EXPECT_EQ(Root()->Find("Store"), nullptr);
}

}  // namespace
}  // namespace tf
