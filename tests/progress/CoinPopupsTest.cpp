/*
 * Covers the popups that give or spend coins. A watched video does not credit anything itself: it
 * closes its popup and opens the reward dialog with the amount, and the balance moves when Collect
 * is pressed. The hammer offer takes the other direction and falls back to the coins popup when
 * the balance is too low. One fixture serves every group under several alias names and records the
 * gains, so a test can tell a gain from a spend.
 */
#include <utility>

#include "core/GameState.h"
#include "engine/scene/Image.h"
#include "progress/CoinPopup.h"
#include "progress/DialogPopup.h"
#include "progress/DialogPopup2.h"
#include "progress/ItemPopup.h"
#include "progress/ProgressTestSupport.h"

namespace tf {
namespace {

using S = UIScreens;

// Records the balance changes the coin counter listens to.
class CoinPopups : public test::ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        auto& profile = PlayerInfo::Instance();
        // Each entry holds the balance before and after one gain, which lets the tests check both
        // how many payments were made and their size.
        profile.CoinUpdateEvent.Subscribe(
            [this](float from, float to) {
                gains.push_back({from, to});
            },
            this);
        profile.CoinEvent.Subscribe([this] { ++changes; }, this);
    }
    // Gives empty text when the counter or its label node does not exist, so the comparison in the
    // test fails with a readable message.
    std::string CounterText() {
        Node* n = ui->CoinObj() ? ui->CoinObj()->Find("TotalCoin") : nullptr;
        return n ? n->GetComponent<Text>()->text : "";
    }
    std::vector<std::pair<float, float>> gains;
    int changes = 0;
};

using RewardDialog = CoinPopups;

TEST_F(RewardDialog, CollectPaysTheAmountOnceAndLeavesTheScreenBelowOpen) {
    SetCoins(10);
    // Drops anything recorded while the starting balance was set, so the single entry expected
    // below can only come from Collect.
    gains.clear();
    GameController::GetCoinRewardPopup(50);
    ASSERT_TRUE(IsOpen(S::DialogPopup2));
    EXPECT_EQ(TextAt(S::DialogPopup2, "Panel/Amount"), "+50");
    // Called only to empty the sound log. The comparison below then sees just the sounds made by
    // collecting.
    Played();
    Press(S::DialogPopup2, "Panel/Collect");
    Press(S::DialogPopup2, "Panel/Collect");
    EXPECT_EQ(Coins(), 60) << "a second tap while it closes pays nothing";
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0], std::make_pair(10.0f, 60.0f));
    EXPECT_EQ(Played(), std::vector<std::string>{"audio/coin"});
    EXPECT_FALSE(IsOpen(S::DialogPopup2));
    EXPECT_EQ(Current(), S::DialogPopup2) << "closing does not change the current screen";
    EXPECT_TRUE(IsOpen(S::MainScreenUI));
    // The balance is already 60 here, but the counter's text takes some time to count up to it.
    Seconds(1);
    EXPECT_EQ(CounterText(), "60") << "the counter counted up to the new balance";
}

TEST_F(RewardDialog, TheBackKeyLeavesItOpen) {
    GameController::GetCoinRewardPopup(20);
    // Down and up go into separate frames, as a real key press would. The dialog must neither
    // close nor pay.
    ctx->input.QueueKey(Key::Back, true);
    Frames(1);
    ctx->input.QueueKey(Key::Back, false);
    Frames(1);
    EXPECT_TRUE(IsOpen(S::DialogPopup2));
    EXPECT_EQ(Coins(), 0);
}

using CoinsPopup = CoinPopups;

TEST_F(CoinsPopup, TheTitleFollowsTheShowType) {
    ui->PushCoinPopup(UIManager::CoinShowType::BuyCoin);
    EXPECT_EQ(TextAt(S::CoinPopup, "Panel/Title"), "Get Coins");
    Press(S::CoinPopup, "Panel/Close");
    // Lets the closing finish before the same popup is pushed again with the other type, whose
    // title has to replace the first one.
    Seconds(0.3);
    ui->PushCoinPopup(UIManager::CoinShowType::NotEnough);
    EXPECT_EQ(TextAt(S::CoinPopup, "Panel/Title"), "Not enough coins!");
    EXPECT_EQ(TextAt(S::CoinPopup, "Panel/Message"), "Watch a video to get 20 coins");
}

TEST_F(CoinsPopup, WithoutAVideoTheButtonIsGreyAndAPressShowsTheTip) {
    ui->PushCoinPopup(UIManager::CoinShowType::BuyCoin);
    EXPECT_EQ(NodeAt(S::CoinPopup, "Panel/FreeCoins")->GetComponent<Image>()->color,
              CoinPopup::kVideoMissingColor);
    EXPECT_FALSE(Shown(S::CoinPopup, "Panel/Tip"));
    // The grey button still takes presses. It answers with the tip and must not ask the host for a
    // video.
    Press(S::CoinPopup, "Panel/FreeCoins");
    EXPECT_TRUE(Shown(S::CoinPopup, "Panel/Tip"));
    EXPECT_EQ(host().Count("ShowVideoAd"), 0);
    EXPECT_TRUE(IsOpen(S::CoinPopup));
}

TEST_F(CoinsPopup, AWatchedVideoPaysTwentyThroughTheRewardDialog) {
    // Set before the push, so the popup finds a video ready when it opens.
    host().videoReady = true;
    ui->PushCoinPopup(UIManager::CoinShowType::NotEnough);
    EXPECT_EQ(NodeAt(S::CoinPopup, "Panel/FreeCoins")->GetComponent<Image>()->color,
              CoinPopup::kVideoReadyColor);
    Press(S::CoinPopup, "Panel/FreeCoins");
    EXPECT_EQ(host().Count("ShowVideoAd"), 1);
    VideoEnds(true);
    EXPECT_FALSE(IsOpen(S::CoinPopup));
    ASSERT_TRUE(IsOpen(S::DialogPopup2));
    EXPECT_EQ(TextAt(S::DialogPopup2, "Panel/Amount"), "+20");
    EXPECT_EQ(Coins(), 0) << "paid only when collected";
    Press(S::DialogPopup2, "Panel/Collect");
    EXPECT_EQ(Coins(), 20);
}

TEST_F(CoinsPopup, AFailedVideoClosesItWithoutReward) {
    host().videoReady = true;
    ui->PushCoinPopup(UIManager::CoinShowType::BuyCoin);
    Press(S::CoinPopup, "Panel/FreeCoins");
    // An unsuccessful video closes the popup just as a watched one does, but no reward dialog
    // follows.
    VideoEnds(false);
    EXPECT_FALSE(IsOpen(S::CoinPopup));
    EXPECT_FALSE(IsOpen(S::DialogPopup2));
    EXPECT_EQ(Coins(), 0);
}

TEST_F(CoinsPopup, PausesTheGameWhileShownAndResumesOnlyBackOnItsScreen) {
    ui->PushScreen(S::GamePlayUI);
    // Opening the game screen may have recorded calls of its own. From here on the list holds only
    // what the coins popup causes.
    game->pauses.clear();
    ui->PushCoinPopup(UIManager::CoinShowType::BuyCoin);
    EXPECT_EQ(game->pauses, std::vector<bool>{true});
    Press(S::CoinPopup, "Panel/Close");
    // Closing brings the game screen back as the current one, and that is what allows the resume.
    EXPECT_EQ(game->pauses, (std::vector<bool>{true, false}));

    // Opened from the revive offer: the game stays paused under the offer.
    GameController::Revive(10, 10, OverReasonType::NoPlace);
    Press(S::ReviveNewPopup, "Panel/CoinRevive");
    ASSERT_TRUE(IsOpen(S::CoinPopup));
    // Cleared after the popup is open, so only the close is judged. A false in the list would mean
    // that the game runs on under the revive offer.
    game->pauses.clear();
    Press(S::CoinPopup, "Panel/Close");
    EXPECT_TRUE(game->pauses.empty());
    EXPECT_TRUE(IsOpen(S::ReviveNewPopup));
}

TEST_F(CoinsPopup, ClosingHandsTheCurrentScreenBackToTheOneBelow) {
    ui->PushPopup(S::ItemPopup);
    ui->PushCoinPopup(UIManager::CoinShowType::NotEnough);
    Press(S::CoinPopup, "Panel/Close");
    EXPECT_EQ(Current(), S::ItemPopup);
    EXPECT_TRUE(IsOpen(S::ItemPopup)) << "only the coins popup closes";
}

using HammerOffer = CoinPopups;

TEST_F(HammerOffer, BuyingSpendsTenAndArmsTheHammerElseTheCoinsPopupOpens) {
    struct Case {
        int coins;
        bool bought;
        int left;
    };
    // The hammer costs 10: exactly 10 leaves 0, and 35 leaves 25. With 9, one coin short, nothing
    // is spent and the coins popup opens over the offer.
    for (Case c : {Case{10, true, 0}, Case{9, false, 9}, Case{35, true, 25}}) {
        SCOPED_TRACE(c.coins);
        // This state outlives a round. Without the reset, the hammer armed by the first case would
        // still be on in the second, where no purchase is expected.
        GameState::Get().EnableItem = false;
        // Starting from 2 shows that a purchase adds one use to those already there instead of
        // setting the number.
        GameState::Get().EnabmeItemTimes = 2;
        SetCoins(c.coins);
        Seconds(1);  // the counter's count-up of that gain has ended
        gains.clear();
        ui->PushPopup(S::ItemPopup);
        EXPECT_EQ(TextAt(S::ItemPopup, "Panel/Balance/TotalCoin"), std::to_string(c.coins));
        Press(S::ItemPopup, "Panel/Yes");
        EXPECT_EQ(Coins(), c.left);
        EXPECT_EQ(GameState::Get().EnableItem, c.bought);
        EXPECT_EQ(GameState::Get().EnabmeItemTimes, c.bought ? 3 : 2);
        EXPECT_EQ(IsOpen(S::ItemPopup), !c.bought);
        EXPECT_EQ(IsOpen(S::CoinPopup), !c.bought);
        EXPECT_TRUE(gains.empty()) << "a spend is not a gain";
        if (!c.bought) {
            // The coins popup lies over the offer, so it has to be closed before No can be
            // pressed.
            Press(S::CoinPopup, "Panel/Close");
            Press(S::ItemPopup, "Panel/No");
        }
        EXPECT_FALSE(IsOpen(S::ItemPopup));
        Seconds(0.3);
        EXPECT_EQ(CounterText(), std::to_string(c.left));
    }
}

TEST_F(HammerOffer, TheBalanceFollowsCoinChangesWhileOpen) {
    SetCoins(5);
    ui->PushPopup(S::ItemPopup);
    // The label must change without the popup being opened again.
    SetCoins(25);
    EXPECT_EQ(TextAt(S::ItemPopup, "Panel/Balance/TotalCoin"), "25");
    Press(S::ItemPopup, "Panel/No");
    Seconds(0.3);
    // The closed popup's node still exists and can be read. Its label stays at 25 while the
    // balance moves on to 40.
    SetCoins(40);
    EXPECT_EQ(TextAt(S::ItemPopup, "Panel/Balance/TotalCoin"), "25") << "a closed popup no longer listens";
}

using FreeCoinsPopup = CoinPopups;

TEST_F(FreeCoinsPopup, OffersTheVideoOnlyWhenReadyAndPaysThroughTheRewardDialog) {
    // The same popup object is used for both pushes, so the video button hidden on the first has
    // to be shown again on the second. Availability is therefore looked up at each push.
    DialogPopup* popup = DialogPopup::Push();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->node().Find("Panel/Video")->ActiveSelf());
    popup->OnClose();
    Seconds(0.3);
    EXPECT_FALSE(popup->isShow);

    host().videoReady = true;
    EXPECT_EQ(DialogPopup::Push(), popup) << "made once";
    ASSERT_TRUE(popup->node().Find("Panel/Video")->ActiveSelf());
    popup->node().Find("Panel/Video")->GetComponent<Button>()->SimulateClick();
    VideoEnds(true);
    EXPECT_FALSE(popup->isShow);
    EXPECT_TRUE(IsOpen(S::DialogPopup2));
    EXPECT_EQ(TextAt(S::DialogPopup2, "Panel/Amount"), "+20");
}

}  // namespace
}  // namespace tf
