/*
 * Tests the coins that fly across the screen when the player earns some. TipCoin starts one flight
 * per coin and pays the whole sum to the balance and the picked-up count in one step, while
 * PlayCoinItem is a bare flight without payment. Landed coins are hidden and used again, which is
 * why the number of coins created is checked as well.
 */
#include "profile/PlayerInfo.h"
#include "progress/ItemManager.h"
#include "progress/ProgressTestSupport.h"

namespace tf {
namespace {

class CoinFlyIn : public test::ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        parent = ui->node().CreateChild("TipParent");
    }
    // The coins flying under the parent now.
    int Flying() const {
        int n = 0;
        for (auto& c : parent->Children())
            n += c->Name() == ItemManager::kCoinItem && c->ActiveSelf() ? 1 : 0;
        return n;
    }
    Node* parent = nullptr;
    const Vec2 start{-100, -200}, target{300, 520};
};

TEST_F(CoinFlyIn, FiveCoinsFlyOneAFrameAndArePaidAtOnceAfterTheLastOneStarted) {
    auto& profile = PlayerInfo::Instance();
    profile.Coin(7);
    profile.PickupCoin(2);
    ItemManager::Instance().TipCoin(5, start, target, parent, 0.8f);
    int frame = 0, paidAt = -1, mostFlying = 0, lastStartFrame = -1, seen = 0;
    // Steps one frame at a time for 3 s at 60 frames a second, to catch the exact frames in which
    // coins appear and the payment is made.
    while (frame < 180) {
        Frames(1);
        ++frame;
        int now = Flying();
        // The variable seen holds the highest count so far, so the frame is updated only when one
        // more coin appears, not when coins land.
        if (now > seen) lastStartFrame = frame;
        seen = std::max(seen, now);
        mostFlying = std::max(mostFlying, now);
        if (paidAt < 0 && profile.Coin() != 7) paidAt = frame;
    }
    EXPECT_EQ(mostFlying, 5);
    EXPECT_EQ(ItemManager::Instance().CoinsCreated(), 5u);
    ASSERT_GT(paidAt, 0);
    EXPECT_EQ(profile.Coin(), 12) << "all five in one payment";
    EXPECT_EQ(profile.PickupCoin(), 7);
    // The fifth coin shows 0.1 s after its flight started; the payment is 0.8 s after that start.
    double fromLastShown = (paidAt - lastStartFrame) / 60.0;
    // Expects 0.8 - 0.1 + 1/60, about 0.717 s or 43 frames. The tolerance of 2.5 frames accepts 41
    // to 45.
    EXPECT_NEAR(fromLastShown, 0.8 - 0.1 + 1 / 60.0, 2.5 / 60.0);
    EXPECT_EQ(CountPlayed("audio/coin"), 1);
    EXPECT_EQ(Flying(), 0) << "every coin landed and went back to the pool";
}

TEST_F(CoinFlyIn, ACoinFliesFromStartToTargetAndIsReused) {
    auto& items = ItemManager::Instance();
    items.PlayCoinItem(start, target, parent, 0.8f);
    Seconds(0.05);
    EXPECT_EQ(Flying(), 0) << "the coin shows after 0.1 s";
    Seconds(0.1);
    ASSERT_EQ(Flying(), 1);
    Node* coin = parent->Children().back().get();
    EXPECT_EQ(coin->GetComponent<Image>()->sprite, ItemManager::kCoinSprite);
    Vec2 early = coin->LocalPosition();
    EXPECT_GT(early.y, start.y);
    EXPECT_LT(early.y, target.y);
    Seconds(0.9);
    EXPECT_EQ(Flying(), 0);
    // Compared without a tolerance: the flight has to end exactly on the target, not just near it.
    EXPECT_EQ(coin->LocalPosition().x, target.x);
    EXPECT_EQ(coin->LocalPosition().y, target.y);
    items.PlayCoinItem(start, target, parent, 0.8f);
    Seconds(0.2);
    EXPECT_EQ(Flying(), 1);
    EXPECT_EQ(items.CoinsCreated(), 1u) << "the landed coin is taken again";
    EXPECT_EQ(PlayerInfo::Instance().Coin(), 0) << "a single flight pays nothing";
}

TEST_F(CoinFlyIn, CoinsArePaidEvenWhenTheirScreenGoesAway) {
    ItemManager::Instance().TipCoin(3, start, target, parent, 0.8f);
    Seconds(0.2);
    // At 0.2 s no payment is due yet, so it has to survive the loss of the coins' parent node.
    parent->Destroy();
    Seconds(1.5);
    EXPECT_EQ(PlayerInfo::Instance().Coin(), 3);
    EXPECT_EQ(PlayerInfo::Instance().PickupCoin(), 3);
}

}  // namespace
}  // namespace tf
