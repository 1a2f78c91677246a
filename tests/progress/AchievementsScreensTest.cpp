/*
 * Follows an achievement from the score that reaches it to the coins it pays. The score update
 * shows banners one after another, the list then offers a claim button on reached rows, and a
 * claim opens the reward dialog, which pays when it is collected. Time is simulated, so the waits
 * have to cover the banners before the list is opened.
 */
#include <string>
#include <vector>

#include "progress/AchievementsItem.h"
#include "progress/AchievementsManager.h"
#include "progress/AchievementsPopup.h"
#include "progress/ProgressTestSupport.h"
#include "progress/TipsPopup.h"

namespace tf {
namespace {

using S = UIScreens;
using A = AchievementsType;

class AchievementScreens : public test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        // Keeps the score updates in these tests from asking the platform for unlocks.
        AchievementsManager::Instance().unlockPlatform = [](const std::string&) {};
    }
    TipsPopup* Tip() { return Screen<TipsPopup>(S::TipPopup); }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (auto* row : Screen<AchievementsPopup>(S::AchievementsPopup)->Rows()) names.push_back(row->node().Name());
        return names;
    }
};

TEST_F(AchievementScreens, TwoAnnouncementsAtOnceShowInTurnTwoSecondsEach) {
    AchievementsManager::Instance().SetUnlockAchievements(GameMode::classic, 12000);
    ASSERT_TRUE(IsOpen(S::TipPopup));
    EXPECT_EQ(Tip()->Current(), A::PrimaryBrixel);
    EXPECT_EQ(TextAt(S::TipPopup, "Banner/Name"), "Classic Rookie");
    // The checks fall at 1.9 s and 2.1 s, on either side of the two-second change. The last wait
    // ends at 4.2 s, after the second banner's time is over as well.
    Seconds(1.9);
    EXPECT_EQ(Tip()->Current(), A::PrimaryBrixel);
    Seconds(0.2);
    EXPECT_EQ(Tip()->Current(), A::IntermediateBrixel) << "the second waited for the first";
    Seconds(2.1);
    EXPECT_FALSE(IsOpen(S::TipPopup));
    EXPECT_EQ(Current(), S::MainScreenUI);
    // The banner never catches the pointer.
    EXPECT_EQ(NodeAt(S::TipPopup, "Backdrop")->GetComponent<HitArea>(), nullptr);
}

TEST_F(AchievementScreens, ATipClosedEarlyIsNotClosedAgainLater) {
    AchievementsManager::Instance().SetUnlockAchievements(GameMode::plus, 1000);
    ASSERT_TRUE(IsOpen(S::TipPopup));
    Tip()->CloseAndNoOpenPreWind(true);
    // Another popup is on top when the closed tip's two seconds run out. A timer left running
    // would show up as a change of the current screen.
    ui->PushPopup(S::SettingsPopup);
    Seconds(2.5);
    EXPECT_EQ(Current(), S::SettingsPopup);
}

TEST_F(AchievementScreens, ListPutsClaimableRowsFirstAndPaysEachRewardOnce) {
    AchievementsManager::Instance().SetUnlockAchievements(GameMode::bomb, 12000);
    // Two tiers were reached, so their banners need 4 s in all.
    Seconds(5);
    ui->PushPopup(S::AchievementsPopup);
    auto names = RowNames();
    ASSERT_EQ(names.size(), 35u);
    EXPECT_EQ(names[0], "Row20");
    EXPECT_EQ(names[1], "Row21");
    EXPECT_EQ(names[2], "Row0") << "the rest keeps the display order";
    EXPECT_EQ(TextAt(S::AchievementsPopup, "Panel/List/Content/Row21/rateText"), "Progress: 100%");
    EXPECT_TRUE(Shown(S::AchievementsPopup, "Panel/List/Content/Row21/getRewardButton"));
    EXPECT_FALSE(Shown(S::AchievementsPopup, "Panel/List/Content/Row22/getRewardButton"));
    // A balance other than zero shows that the reward is added: 5 + 60 = 65.
    SetCoins(5);
    Press(S::AchievementsPopup, "Panel/List/Content/Row21/getRewardButton");
    EXPECT_TRUE(IsOpen(S::DialogPopup2));
    EXPECT_EQ(Coins(), 5) << "paid when the dialog is collected";
    Press(S::DialogPopup2, "Panel/Collect");
    Seconds(1);
    EXPECT_EQ(Coins(), 65);
    // Calls the row's handler directly, so the claim flag itself has to stop the second payment,
    // not the state of the button.
    Screen<AchievementsPopup>(S::AchievementsPopup)->Rows()[1]->OnGetReward();
    Seconds(1);
    EXPECT_EQ(Coins(), 65) << "a claimed reward is not paid twice";
    EXPECT_EQ(AchievementsManager::Instance().GetAchievementsTypeReward(A::IntermediateBomb), 1);
}

TEST_F(AchievementScreens, QuittingWithTheRewardDialogOpenStillPays) {
    AchievementsManager::Instance().SetUnlockAchievements(GameMode::timer, 1000);
    Seconds(3);
    ui->PushPopup(S::AchievementsPopup);
    SetCoins(0);
    Press(S::AchievementsPopup, "Panel/List/Content/Row25/getRewardButton");
    ASSERT_TRUE(IsOpen(S::DialogPopup2));
    ctx->RaiseQuit();
    // Collect was never pressed, so the quit has to pay. The check reads the stored value, and the
    // default of -1 tells a missing entry from a balance of 0.
    EXPECT_EQ(ctx->prefs().GetInt("UserCoin", -1), 10);
}

}  // namespace
}  // namespace tf
