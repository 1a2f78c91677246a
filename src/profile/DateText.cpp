/*
 * Writes and strictly parses the date texts kept in the preferences. Parsing checks the
 * separators, then reads fixed-width digit groups, and last asks the calendar whether the day
 * exists.
 */
#include "profile/DateText.h"

#include <cstdio>

namespace tf {

namespace {

// Reads exactly `digits` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, size_t pos, size_t digits) {
    // Checked first, so the loop never reads past the end of the text.
    if (pos + digits > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool IsTimeOfDay(std::string_view t) {
    if (t.size() != 8 || t[2] != ':' || t[5] != ':') return false;
    auto h = Digits(t, 0, 2), m = Digits(t, 3, 2), s = Digits(t, 6, 2);
    return h && m && s && *h < 24 && *m < 60 && *s < 60;
}

}  // namespace

std::string ShortDateText(Date date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

std::string DateTimeText(Date date) {
    return ShortDateText(date) + " 00:00:00";
}

std::optional<Date> ParseDateText(std::string_view text) {
    // Fields must be zero-padded: "2024-5-17" has nine characters and is refused.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
    if (!y || !m || !d) return std::nullopt;
    // Anything after the tenth character must be a space and a full HH:MM:SS, so a lone trailing
    // space fails as well.
    if (text.size() > 10 && (text[10] != ' ' || !IsTimeOfDay(text.substr(11)))) return std::nullopt;
    Date date{std::chrono::year(*y), std::chrono::month(static_cast<unsigned>(*m)),
              std::chrono::day(static_cast<unsigned>(*d))};
    // Digits alone can form an impossible day; 2024-02-30 is dropped here.
    if (!date.ok()) return std::nullopt;
    return date;
}

Date MinDate() {
    return Date{std::chrono::year(1), std::chrono::January, std::chrono::day(1)};
}

int DaysBetween(Date from, Date to) {
    return static_cast<int>((std::chrono::sys_days(to) - std::chrono::sys_days(from)).count());
}

}  // namespace tf
