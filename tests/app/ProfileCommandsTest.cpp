/*
 * Checks the driver commands for the calendar and for watched or changed preferences against the
 * live objects they affect. The fixture registers the profile commands on a driver that shares the
 * test's context. A test then sends a JSON line and reads the Calendar, the PlayerInfo singleton
 * or the answer. Preferences are also written directly, to show that a watch sees writes that did
 * not come through the driver.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/Driver.h"
#include "app/ProfileCommands.h"
#include "profile/Calendar.h"
#include "profile/PlayerInfo.h"
#include "support/TestContext.h"

namespace tf {
namespace {

using nlohmann::json;

class ProfileCommands : public test::ContextTest {
  protected:
    ProfileCommands() : driver(*ctx, Driver::Hooks{}) {
        ctx->resources.SetRoots({TENFOLD_SOURCE_DATA_DIR});
        RegisterProfileCommands(driver);
    }
    json Run(const std::string& line) { return json::parse(driver.ExecuteLine(line)); }
    Driver driver;
};

TEST_F(ProfileCommands, DateFixesTodayUntilGivenBack) {
    json a = Run(R"({"cmd":"date","today":"2026-05-01"})");
    EXPECT_TRUE(a["ok"].get<bool>());
    EXPECT_EQ(a["today"], "2026-05-01");
    EXPECT_EQ(ShortDateText(Calendar::Of(*ctx).Today()), "2026-05-01");
    // The first is well formed but names a day that February lacks; the second is a number instead
    // of a string.
    for (const char* bad : {R"({"cmd":"date","today":"2026-02-30"})", R"({"cmd":"date","today":20260501})"}) {
        EXPECT_FALSE(Run(bad)["ok"].get<bool>()) << bad;
        EXPECT_EQ(ShortDateText(Calendar::Of(*ctx).Today()), "2026-05-01")
            << "a refused date changes nothing";
    }
    // This lifts the fixed day, so the calendar follows the local date again.
    EXPECT_FALSE(Run(R"({"cmd":"date","today":""})")["fixed"].get<bool>());
    EXPECT_EQ(Calendar::Of(*ctx).Today(), Calendar::LocalToday());
}

// A balance written by the driver reaches the live profile: the coin displays hear of it, and the
// next gain is measured against it, not against the balance the profile last saw.
TEST_F(ProfileCommands, ABalanceSetThroughTheDriverReachesTheLiveProfile) {
    PlayerInfo& profile = PlayerInfo::Instance();
    // Starts the live balance away from 10, so that the driver's write is a real change. Done
    // before subscribing, so it is not counted.
    profile.Coin(50);
    int changes = 0;
    profile.CoinEvent.Subscribe([&changes] { ++changes; }, this);
    std::vector<std::pair<float, float>> gains;
    profile.CoinUpdateEvent.Subscribe([&gains](float from, float to) { gains.push_back({from, to}); }, this);

    Run(R"({"cmd":"pref.set","key":"UserCoin","int":10})");
    EXPECT_EQ(changes, 1);
    Run(R"({"cmd":"pref.set","key":"UserCoin","int":10})");
    EXPECT_EQ(changes, 1) << "an unchanged balance raises nothing";
    // 10 + 20 makes 30, reported as a gain from 10 to 30. A profile still holding the old balance
    // would report 50 as the start.
    profile.Coin(profile.Coin() + 20);
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0], std::make_pair(10.0f, 30.0f));
    // The handlers refer to locals of this test, so they are removed before those go out of scope.
    profile.CoinEvent.UnsubscribeOwner(this);
    profile.CoinUpdateEvent.UnsubscribeOwner(this);
}

TEST_F(ProfileCommands, WatchRecordsEveryNumberSetUnderTheKey) {
    ctx->prefs().SetInt("UserCoin", 30);
    json a = Run(R"({"cmd":"pref.watch","key":"UserCoin"})");
    // The value present when the watch starts counts for lowest and highest, but not as a write.
    EXPECT_EQ(a["lowest"], 30);
    EXPECT_EQ(a["writes"], 0);
    ctx->prefs().SetInt("UserCoin", -5);  // however briefly: the watch sees it
    ctx->prefs().SetInt("UserCoin", 0);
    ctx->prefs().SetInt("other", -9);
    // Asking again keeps the tally. The expect is meant to fail, so that the numbers come back
    // under "seen": two writes (-5 and 0, the other key left out), lowest -5, highest 30 from the
    // start, and one below zero, as 0 itself is not.
    a = Run(R"({"cmd":"pref.watch","key":"UserCoin","expect":{"belowZero":0}})");
    EXPECT_FALSE(a["ok"].get<bool>());
    EXPECT_EQ(a["seen"]["writes"], 2);
    EXPECT_EQ(a["seen"]["lowest"], -5);
    EXPECT_EQ(a["seen"]["highest"], 30);
    EXPECT_EQ(a["seen"]["belowZero"], 1);
}

}  // namespace
}  // namespace tf
