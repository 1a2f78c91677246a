/*
 * Checks the daily reward: the start screen offers it once a game has been finished and today's
 * has not been shown, and collecting pays 20 coins a single time. The number of games played and
 * today's mark both belong to the player profile, so one is set directly and the other read back.
 */
#include "progress/DailyRewardPopup.h"
#include "progress/ProgressTestSupport.h"
#include "shell/HomeUI.h"

namespace tf {
namespace {

using S = UIScreens;

class DailyReward : public test::ProgressTest {};

TEST_F(DailyReward, TheStartScreenOffersItOnceADayAfterAFinishedGameAndClosingPaysTwenty) {
    auto& profile = PlayerInfo::Instance();
    // Without a finished game the start screen would offer nothing.
    profile.PlayTimes(1);
    SetCoins(7);
    ui->PushScreen(S::HomeUI);
    Frames(2);
    ASSERT_TRUE(IsOpen(S::DailyRewardPopup));
    EXPECT_EQ(TextAt(S::DailyRewardPopup, "Panel/Amount"), "+20");
    Played();
    Press(S::DailyRewardPopup, "Panel/Collect");
    // The second press lands on a popup that is already collected: 7 + 20 = 27, not 47.
    Press(S::DailyRewardPopup, "Panel/Collect");
    EXPECT_EQ(Coins(), 27) << "paid once";
    EXPECT_TRUE(profile.HasShownDailyRewardPopupToday());
    EXPECT_EQ(CountPlayed("audio/coin"), 1);
    EXPECT_FALSE(IsOpen(S::DailyRewardPopup));
    EXPECT_FALSE(Screen(S::DailyRewardPopup)->OnBackKey()) << "once collected, the back key closes as usual";
    Seconds(1);
    // The start screen asks again when it starts (a later run of the same day): not again today.
    Screen<HomeUI>(S::HomeUI)->Start();
    Frames(1);
    EXPECT_FALSE(IsOpen(S::DailyRewardPopup));
}

TEST_F(DailyReward, NotBeforeTheFirstFinishedGameAndTheBackKeyCollectsToo) {
    ui->PushScreen(S::HomeUI);
    Frames(2);
    EXPECT_FALSE(IsOpen(S::DailyRewardPopup)) << "no game played yet";
    PlayerInfo::Instance().PlayTimes(3);
    ui->PushPopup(S::DailyRewardPopup);
    // True means the popup handled the key itself, here by collecting.
    EXPECT_TRUE(Screen(S::DailyRewardPopup)->OnBackKey());
    EXPECT_EQ(Coins(), 20);
    EXPECT_FALSE(IsOpen(S::DailyRewardPopup));
}

}  // namespace
}  // namespace tf
