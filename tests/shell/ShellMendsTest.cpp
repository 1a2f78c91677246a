#include "profile/PlayerInfo.h"
#include "shell/MainScreen.h"
#include "shell/ShellTestSupport.h"

namespace tf {
namespace {

using S = UIScreens;
using ShellMends = test::ShellTest;

// An offer that could not open (its popup is missing) must not use up the day's only chance.
TEST_F(ShellMends, TheRateMarkerIsWrittenOnlyWhenTheOfferOpened) {
    Unavailable(S::RatePopup);
    StartMain();
    auto& p = PlayerInfo::Instance();
    p.PlayTimes(12);
    ASSERT_TRUE(MainScreen::ShouldOfferRate());
    MainScreen::RateOffer();
    EXPECT_NE(Current(), S::RatePopup);
    EXPECT_FALSE(p.HasShownRatePopupToday());
    EXPECT_FALSE(ctx->prefs().HasKey("hasShownRatePopupToday"));
}

// The main scene runs the date tracker, so the first and the last day of play are stored.
TEST_F(ShellMends, TheMainSceneWritesTheOpeningDates) {
    EXPECT_FALSE(ctx->prefs().HasKey("firstOpenedDate"));
    StartMain();
    Frames(2);
    EXPECT_FALSE(ctx->prefs().GetString("firstOpenedDate").empty());
    EXPECT_FALSE(ctx->prefs().GetString("lastOpenedDate").empty());
}

}  // namespace
}  // namespace tf
