/*
 * Plays the revive offer from a lost game to each answer it can get: coins, a rewarded video, a
 * decline or the back key. A test raises the loss through GameController::Revive, presses popup
 * nodes by path, then reads the coin balance, the counters in GameState, the current screen and
 * the fake game's record of revives. Those counters carry over from one loss to the next within a
 * test, so the price shown depends on the revives already bought. A decline ends the game and
 * clears them.
 */
#include <algorithm>
#include <memory>

#include "core/GameState.h"
#include "engine/scene/Image.h"
#include "progress/ProgressTestSupport.h"
#include "progress/ReviveUI.h"

namespace tf {
namespace {

using S = UIScreens;
constexpr const char* kPrice = "Panel/CoinRevive/PricePill/Price";

class ReviveOffer : public test::ProgressTest {
  protected:
    // The base set-up has to run first, because it installs the fake game and finds the UI manager
    // used here.
    void SetUp() override {
        ProgressTest::SetUp();
        // The game screen the offer lies over; the restore is counted instead of run.
        ui->PushScreen(S::GamePlayUI);
    }
    // Counts only the modes of the fixture's own fake game; a revive in a mode served by another
    // fake does not show up here.
    int Restores() const { return static_cast<int>(game->revives.size()); }
    // The reason is fixed to NoPlace, which is where the title "No room for these blocks!" comes
    // from. One frame runs before the test looks at the popup.
    void Lose() {
        GameController::Revive(480, 900, OverReasonType::NoPlace);
        Frames(1);
    }
};

TEST_F(ReviveOffer, ShowsTheReasonAFullBarAndTheNextPrice) {
    Lose();
    ASSERT_TRUE(IsOpen(S::ReviveNewPopup));
    EXPECT_EQ(Current(), S::ReviveNewPopup);
    EXPECT_EQ(TextAt(S::ReviveNewPopup, "Panel/Title"), "No room for these blocks!");
    EXPECT_EQ(TextAt(S::ReviveNewPopup, kPrice), "20");
    EXPECT_FLOAT_EQ(NodeAt(S::ReviveNewPopup, "Panel/TimeBar/Fill")->GetComponent<Image>()->fillAmount, 1.0f);
    // The flag is on although the bar never moves; pressing the coin button without enough coins
    // turns it off, as a later test checks.
    EXPECT_TRUE(GameState::Get().EnableReviveTimer);
    Seconds(30);
    EXPECT_TRUE(IsOpen(S::ReviveNewPopup)) << "the offer has no count-down: it ends by a choice";
    EXPECT_FLOAT_EQ(NodeAt(S::ReviveNewPopup, "Panel/TimeBar/Fill")->GetComponent<Image>()->fillAmount, 1.0f);
}

// In the bomb mode one move may find no room and set a bomb off: one loss, one offer, first reason.
TEST_F(ReviveOffer, TwoReasonsOnOneMoveOpenOneOfferWithTheFirst) {
    // Reading the played sounds also empties the record, so the count below covers these two
    // losses alone.
    Played();
    GameController::Revive(480, 900, OverReasonType::NoPlace);
    // No frame runs between the two calls, so the second reason arrives while the first loss is
    // still unanswered.
    GameController::Revive(480, 900, OverReasonType::Bomb);
    Frames(1);
    EXPECT_EQ(TextAt(S::ReviveNewPopup, "Panel/Title"), "No room for these blocks!");
    EXPECT_EQ(GameState::Get().CurrentOverReasonType, OverReasonType::NoPlace);
    std::vector<std::string> played = Played();
    // One sound shows that the second reason was dropped, not that the offer was opened twice with
    // the same text.
    EXPECT_EQ(std::count(played.begin(), played.end(), "audio/gameOver"), 1);
    Press(S::ReviveNewPopup, "Panel/Close");
    Seconds(0.5);
    // Once that offer is answered, a later loss is offered again.
    ui->PushScreen(S::GamePlayUI);
    GameController::Revive(480, 900, OverReasonType::Bomb);
    Frames(1);
    EXPECT_TRUE(IsOpen(S::ReviveNewPopup));
}

// A price the player cannot pay looks so; the button still answers, with the coins popup.
TEST_F(ReviveOffer, AnUnaffordablePriceLooksUnaffordable) {
    // The first revive costs 20, so 5 coins fall short and the 100 set further down are enough.
    PlayerInfo::Instance().Coin(5);
    Lose();
    EXPECT_LT(NodeAt(S::ReviveNewPopup, "Panel/CoinRevive")->groupAlpha, 1.0f);
    Press(S::ReviveNewPopup, "Panel/Close");
    Seconds(0.5);
    // The decline has opened the results, so the game screen goes back on top before the next
    // loss.
    ui->PushScreen(S::GamePlayUI);
    PlayerInfo::Instance().Coin(100);
    Lose();
    EXPECT_FLOAT_EQ(NodeAt(S::ReviveNewPopup, "Panel/CoinRevive")->groupAlpha, 1.0f);
    Press(S::ReviveNewPopup, "Panel/Close");
    Seconds(0.5);
    // The hammer's price, 10, likewise.
    for (auto [coins, affordable] : {std::pair{9, false}, std::pair{10, true}}) {
        // Nine coins are one short and ten match the price exactly, so the pair pins the rule as
        // "at least the price".
        ui->PushScreen(S::GamePlayUI);
        PlayerInfo::Instance().Coin(coins);
        ui->PushPopup(S::ItemPopup);
        Frames(1);
        EXPECT_EQ(NodeAt(S::ItemPopup, "Panel/Yes")->groupAlpha == 1.0f, affordable) << coins << " coins";
        Press(S::ItemPopup, "Panel/No");
        Seconds(0.5);
    }
}

// Each revive bought raises the next price by 20. From 200 coins the balance goes 180, 140, 80,
// and the fourth offer asks 80.
TEST_F(ReviveOffer, CoinRevivesCost20Then40Then60AndTheGameOverResetsThePrice) {
    SetCoins(200);
    const int expected[] = {20, 40, 60};
    int balance = 200;
    for (int price : expected) {
        Lose();
        EXPECT_EQ(TextAt(S::ReviveNewPopup, kPrice), std::to_string(price));
        Press(S::ReviveNewPopup, "Panel/CoinRevive");
        balance -= price;
        EXPECT_EQ(Coins(), balance);
        EXPECT_FALSE(IsOpen(S::ReviveNewPopup));
        EXPECT_EQ(Current(), S::GamePlayUI) << "the game is current again after a revive";
        Seconds(0.3);
    }
    EXPECT_EQ(Restores(), 3);
    EXPECT_EQ(GameState::Get().ReviveTimes, 3);

    Lose();
    EXPECT_EQ(TextAt(S::ReviveNewPopup, kPrice), "80");
    Press(S::ReviveNewPopup, "Panel/Close");
    // Declining clears the count that the price is built on, which is why the next loss asks 20
    // again and not 80.
    EXPECT_EQ(GameState::Get().ReviveTimes, 0);
    EXPECT_EQ(Coins(), balance) << "declining costs nothing";
    Seconds(0.3);
    Lose();
    EXPECT_EQ(TextAt(S::ReviveNewPopup, kPrice), "20");
}

TEST_F(ReviveOffer, WithTooFewCoinsTheCoinsPopupOpensAndNothingIsCharged) {
    SetCoins(39);
    // One earlier revive makes the price 40, so 39 coins miss it by one.
    GameState::Get().ReviveTimes = 1;
    Lose();
    // Drops the sounds of the loss, leaving only what the button press plays.
    Played();
    Press(S::ReviveNewPopup, "Panel/CoinRevive");
    EXPECT_EQ(Played(), std::vector<std::string>{"audio/button3"});
    EXPECT_EQ(Coins(), 39);
    EXPECT_EQ(GameState::Get().ReviveTimes, 1);
    EXPECT_EQ(GameState::Get().ReviveVideoReward, 1);
    EXPECT_FALSE(GameState::Get().EnableReviveTimer);
    EXPECT_EQ(Restores(), 0);
    EXPECT_EQ(Current(), S::CoinPopup);
    EXPECT_EQ(TextAt(S::CoinPopup, "Panel/Title"), "Not enough coins!");
    EXPECT_TRUE(IsOpen(S::ReviveNewPopup)) << "the offer stays under the coins popup";

    Press(S::CoinPopup, "Panel/Close");
    EXPECT_EQ(Current(), S::ReviveNewPopup);
    // The offer that stayed open judges the balance at the moment of the press: 40 coins now cover
    // the price of 40 and leave 0.
    SetCoins(40);
    Press(S::ReviveNewPopup, "Panel/CoinRevive");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Restores(), 1);
}

// The limit is counted per game. A revive keeps the same game going, so the count stays at 1 and
// hides the button even though a video is still ready; a decline ends the game and frees the
// button again.
TEST_F(ReviveOffer, OneVideoRevivePerGameAndOnlyWhenAVideoIsReady) {
    Lose();
    EXPECT_FALSE(Shown(S::ReviveNewPopup, "Panel/VideoRevive")) << "no video ready";
    Press(S::ReviveNewPopup, "Panel/Close");
    Seconds(0.3);

    host().videoReady = true;
    Lose();
    ASSERT_TRUE(Shown(S::ReviveNewPopup, "Panel/VideoRevive"));
    Press(S::ReviveNewPopup, "Panel/VideoRevive");
    EXPECT_EQ(host().Count("ShowVideoAd"), 1);
    EXPECT_TRUE(IsOpen(S::ReviveNewPopup)) << "nothing happens before the video ends";
    // The restore hangs on the host's result, not on the press, so this call is what revives the
    // game.
    VideoEnds(true);
    EXPECT_EQ(Restores(), 1);
    EXPECT_EQ(GameState::Get().VideoReviveTimes, 1);
    EXPECT_FALSE(IsOpen(S::ReviveNewPopup));
    Seconds(0.3);

    Lose();
    EXPECT_FALSE(Shown(S::ReviveNewPopup, "Panel/VideoRevive")) << "the second video revive is not offered";
    Press(S::ReviveNewPopup, "Panel/Close");
    Seconds(0.3);
    Lose();
    EXPECT_TRUE(Shown(S::ReviveNewPopup, "Panel/VideoRevive")) << "a new game offers it again";
}

// A failed video counts as a final answer: the player goes to the results instead of back to the
// offer, and the video revive is not counted as used.
TEST_F(ReviveOffer, AFailedVideoEndsTheGame) {
    host().videoReady = true;
    Lose();
    Press(S::ReviveNewPopup, "Panel/VideoRevive");
    VideoEnds(false);
    EXPECT_EQ(Restores(), 0);
    EXPECT_EQ(GameState::Get().VideoReviveTimes, 0);
    EXPECT_FALSE(IsOpen(S::ReviveNewPopup));
    EXPECT_EQ(Current(), S::GameOverNewUI);
}

TEST_F(ReviveOffer, DeclineClosesTheOfferAndOpensTheResults) {
    // Both counters start above zero so that their reset by the decline can be seen.
    GameState::Get().ReviveTimes = 2;
    GameState::Get().EnabmeItemTimes = 3;
    Lose();
    Press(S::ReviveNewPopup, "Panel/Close");
    EXPECT_FALSE(IsOpen(S::ReviveNewPopup));
    EXPECT_EQ(Current(), S::GameOverNewUI);
    EXPECT_EQ(GameState::Get().ReviveTimes, 0);
    EXPECT_EQ(GameState::Get().EnabmeItemTimes, 0);
    EXPECT_EQ(Restores(), 0);
    // No time passes between the two taps, so the second one comes while the offer is still
    // closing.
    Press(S::ReviveNewPopup, "Panel/Close");
    EXPECT_EQ(Current(), S::GameOverNewUI) << "a second tap on the closing offer does nothing";
}

TEST_F(ReviveOffer, TheBackKeyDeclinesInsteadOfLeavingADeadBoard) {
    Lose();
    BaseUI* offer = ui->Get(S::ReviveNewPopup);
    // Calls the popup's handler directly; true means that the key was used up here.
    EXPECT_TRUE(offer->OnBackKey());  // the shell's back-key table leaves the answer to the offer
    Frames(1);
    EXPECT_FALSE(IsOpen(S::ReviveNewPopup));
    EXPECT_EQ(Current(), S::GameOverNewUI);
}

TEST_F(ReviveOffer, TheGameIsPausedWhileTheOfferIsOpen) {
    GameController::GamePlayMode(GameMode::timer);
    SetCoins(20);
    // Forgets pauses recorded before the loss, since the checks below compare the whole list.
    game->pauses.clear();
    Lose();
    EXPECT_EQ(game->pauses, std::vector<bool>{true});
    Press(S::ReviveNewPopup, "Panel/CoinRevive");
    // Exactly one pause and one resume: a repeated call of either kind would lengthen the list and
    // fail.
    EXPECT_EQ(game->pauses, (std::vector<bool>{true, false}));
}

// Two fakes share the modes: hexa, pop and tetris go to the second one, bomb to the fixture's.
// That gives 3 revives there and 1 here.
TEST_F(ReviveOffer, EachModeRevivesThroughItsOwnGame) {
    auto& others = test::FakeGameModule::Install(*ctx, {GameMode::hexa, GameMode::pop, GameMode::tetris});
    // Plenty for four revives even at the rising price, 20 + 40 + 60 + 80 = 200.
    SetCoins(1000);
    for (GameMode mode : {GameMode::hexa, GameMode::pop, GameMode::tetris, GameMode::bomb}) {
        GameController::GamePlayMode(mode);
        Lose();
        Press(S::ReviveNewPopup, "Panel/CoinRevive");
        EXPECT_FALSE(IsOpen(S::ReviveNewPopup)) << ModeName(mode);
        Seconds(0.3);
    }
    EXPECT_EQ(others.revives.size(), 3u);
    EXPECT_EQ(Restores(), 1);
    EXPECT_EQ(game->revives[0], OverReasonType::NoPlace) << "the game learns why it ended";
}

// The player pays only for a revive that worked. With 50 coins and a price of 20 a charge would
// leave 30, so an unchanged 50 shows that nothing was taken, whether the game refuses or no game
// answers for the mode.
TEST_F(ReviveOffer, ARevivalThatRestoresNothingChargesNothingAndShowsTheResults) {
    SetCoins(50);
    game->reviveWorks = false;
    Lose();
    Press(S::ReviveNewPopup, "Panel/CoinRevive");
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(GameState::Get().ReviveTimes, 0);
    EXPECT_FALSE(IsOpen(S::ReviveNewPopup));
    EXPECT_EQ(Current(), S::GameOverNewUI);

    GameController::GamePlayMode(GameMode::slide);  // no game installed for it
    Lose();
    Press(S::ReviveNewPopup, "Panel/CoinRevive");
    EXPECT_EQ(Coins(), 50);
    EXPECT_FALSE(IsOpen(S::ReviveNewPopup));
}

}  // namespace
}  // namespace tf
