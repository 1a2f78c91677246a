/*
 * Checks the text form of dates, the day arithmetic and the manager that counts the days since the
 * game was last opened. The manager compares the stored lastOpenedDate with today's date,
 * publishes the difference in lastOpenedDays and stores today in its place. The fixture's today
 * member drives the clock, so tests move time by assigning to it between launches.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/Node.h"
#include "profile/DateText.h"
#include "profile/DateTimeManager.h"
#include "profile/ProfileTestSupport.h"

namespace tf {
namespace {

using namespace std::chrono;

TEST(DateText, ParsesWhatItWritesAndNothingElse) {
    const Date may17{year(2024), May, day(17)};
    EXPECT_EQ(ParseDateText(ShortDateText(may17)), may17);
    EXPECT_EQ(ParseDateText(DateTimeText(may17)), may17);
    EXPECT_EQ(ParseDateText(ShortDateText(MinDate())), MinDate());
    EXPECT_EQ(ParseDateText("2024-02-29"), (Date{year(2024), February, day(29)}));

    // Parsing is strict about digits, separators and length, and about the calendar: 2023-02-29
    // fails because 2023 is not a leap year, and 2024-05-17x fails for its trailing letter.
    for (const char* text :
         {"", "garbage", "2023-02-29", "2024-13-01", "2024-00-10", "17/05/2024", "2024-5-17", "2024-05-17x",
          "2024-05-17 25:00:00", "2024-05-17 12:00", "-024-05-17"})
        EXPECT_EQ(ParseDateText(text), std::nullopt) << '"' << text << '"';
}

TEST(DateText, DaysBetweenCountsWholeDaysEitherWay) {
    const Date feb28{year(2024), February, day(28)}, mar1{year(2024), March, day(1)};
    // 2024 is a leap year, so the path is February 28, 29, March 1: two days.
    EXPECT_EQ(DaysBetween(feb28, mar1), 2);
    EXPECT_EQ(DaysBetween(mar1, feb28), -2);
    EXPECT_EQ(DaysBetween(mar1, mar1), 0);
}

class DateTimeManagerTest : public test::ProfileContextTest {
  protected:
    // Uses a fresh manager outside the scene and calls its update directly, so only the
    // preferences carry state from one launch to the next.
    int Launch() {
        DateTimeManager manager;
        manager.UpdateDateData();
        return manager.lastOpenedDays;
    }
};

TEST_F(DateTimeManagerTest, FirstLaunchCountsZeroAndNextDayCountsOne) {
    EXPECT_EQ(Launch(), 0);
    EXPECT_EQ(prefs().GetString("firstOpenedDate"), "2024-05-17 00:00:00");
    EXPECT_EQ(prefs().GetString("lastOpenedDate"), "2024-05-17");

    EXPECT_EQ(Launch(), 0);
    today = Date{year(2024), May, day(18)};
    EXPECT_EQ(Launch(), 1);
    today = Date{year(2024), June, day(1)};
    // Counted from the previous launch on May 18, not from the first on May 17, which would give
    // 15.
    EXPECT_EQ(Launch(), 14);
    EXPECT_EQ(prefs().GetString("firstOpenedDate"), "2024-05-17 00:00:00");
    EXPECT_EQ(prefs().GetString("lastOpenedDate"), "2024-06-01");
}

TEST_F(DateTimeManagerTest, UnreadableDatesFallBack) {
    prefs().SetString("lastOpenedDate", "17.05.2024");
    prefs().SetString("firstOpenedDate", "");
    EXPECT_EQ(Launch(), 0);
    EXPECT_EQ(prefs().GetString("lastOpenedDate"), "2024-05-17");
    EXPECT_EQ(prefs().GetString("firstOpenedDate"), "2024-05-17 00:00:00");

    // A first-opened value of another type is not ours to overwrite.
    prefs().SetInt("firstOpenedDate", 7);
    // An integer under lastOpenedDate is unreadable as a date too, so the count falls back to 0.
    prefs().SetInt("lastOpenedDate", 7);
    EXPECT_EQ(Launch(), 0);
    EXPECT_EQ(prefs().GetInt("firstOpenedDate"), 7);
}

TEST_F(DateTimeManagerTest, RunsOnStartAndASecondInstanceRemovesItself) {
    prefs().SetString("lastOpenedDate", "2024-05-10");
    Node* keeper = Root()->CreateChild("DateTime");
    auto* first = keeper->AddComponent<DateTimeManager>();
    auto* second = keeper->AddComponent<DateTimeManager>();
    EXPECT_EQ(DateTimeManager::Instance(), first);
    // The duplicate is already disabled right after being added, before any frame has run; its
    // removal shows only after the frames below.
    EXPECT_FALSE(second->IsEnabled());

    Frames(2);
    // From the stored May 10 to the fixture's May 17 is seven days. A second update would have
    // found today's date stored and left 0.
    EXPECT_EQ(first->lastOpenedDays, 7);
    EXPECT_EQ(keeper->Components().size(), 1u);
    EXPECT_EQ(keeper->GetComponent<DateTimeManager>(), first);

    keeper->Destroy();
    Frames(1);
    EXPECT_EQ(DateTimeManager::Instance(), nullptr);
}

}  // namespace
}  // namespace tf
