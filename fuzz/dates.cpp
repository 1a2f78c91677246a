// Stored dates: today, then the first-opened, last-opened and two once-a-day markers, one a line; a
// line starting with '#' is stored as a number instead of a text. Opening the game must rewrite the
// last-opened date to today, keep a readable first-opened date, and count days only from a date.
#include <cstdlib>

#include "engine/Context.h"
#include "profile/Calendar.h"
#include "profile/DateText.h"
#include "profile/DateTimeManager.h"
#include "profile/PlayerInfo.h"
#include "support/FuzzSupport.h"

using namespace tf;

namespace {

const char* const kKeys[] = {"firstOpenedDate", "lastOpenedDate", "hasShownRatePopupToday",
                             "lastShownDailyRewardPopupDate"};

// An empty line leaves the key unset, so a missing marker is tested too. The number after '#' is
// read by strtol, so "#12" stores 12 and "#abc" stores 0.
void Store(Preferences& prefs, const char* key, const std::string& line) {
    if (line.empty()) return;
    if (line[0] == '#')
        prefs.SetInt(key, static_cast<int>(std::strtol(line.c_str() + 1, nullptr, 10)));
    else
        prefs.SetString(key, line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    auto lines = fuzz::Split(fuzz::Text(data, size), "\n", 5);
    // Any line that reads as a date, whichever key it is meant for, must survive both written
    // forms.
    for (auto& line : lines)
        if (auto date = ParseDateText(line))
            fuzz::Check(
                ParseDateText(ShortDateText(*date)) == date && ParseDateText(DateTimeText(*date)) == date,
                "a date changed over a round trip: " + line);

    Context ctx;
    // When the first line is no date, 17 May 2024 stands in, so the other four lines are still
    // tried.
    const Date today = ParseDateText(lines[0]).value_or(
        Date{std::chrono::year(2024), std::chrono::May, std::chrono::day(17)});
    // Pinned before the manager runs, so that the expected values below do not depend on the real
    // clock.
    Calendar::Of(ctx).today = [today] { return today; };
    Preferences& prefs = ctx.prefs();
    for (size_t i = 0; i < 4; ++i) Store(prefs, kKeys[i], lines[i + 1]);
    // Taken after the store and before UpdateDateData, to compare with what the update leaves.
    const auto firstBefore = prefs.Get("firstOpenedDate");

    DateTimeManager manager;
    manager.UpdateDateData();
    fuzz::Check(prefs.GetString("lastOpenedDate") == ShortDateText(today),
                "the last-opened date is not today");
    auto last = ParseDateText(lines[2]);
    // A line starting with '#' went in as a number, so there is no stored date to count from and 0
    // is expected, as for text that does not parse.
    int expected = (last && lines[2][0] != '#') ? DaysBetween(*last, today) : 0;
    fuzz::Check(manager.lastOpenedDays == expected, "days since the last opening miscounted");
    auto first = prefs.Get("firstOpenedDate");
    fuzz::Check(first.has_value(), "the first-opened date is gone");
    // Only a non-empty text has to survive the update. With a number, an empty text or nothing
    // stored, it is enough that some value exists afterwards.
    if (firstBefore && std::holds_alternative<std::string>(*firstBefore) &&
        !std::get<std::string>(*firstBefore).empty())
        fuzz::Check(*first == *firstBefore, "a stored first-opened date was overwritten");

    auto& profile = PlayerInfo::Instance();
    // Both markers are read while they still hold the fuzzed values. The results are not checked,
    // as the setters below overwrite them.
    bool rate = profile.HasShownRatePopupToday();
    bool daily = profile.HasShownDailyRewardPopupToday();
    profile.HasShownRatePopupToday(true);
    profile.HasShownDailyRewardPopupToday(true);
    fuzz::Check(profile.HasShownRatePopupToday() && profile.HasShownDailyRewardPopupToday(),
                "a marker set today does not read as today");
    (void)rate;
    (void)daily;
    return 0;
}
