#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

using Date = std::chrono::year_month_day;

// Dates are stored as numeric year-month-day text ("2024-05-17"), which parses back whatever the
// machine's locale is, so a marker written under one language still reads under another.
std::string ShortDateText(Date date);
// The date at midnight, as a date-and-time text ("2024-05-17 00:00:00").
std::string DateTimeText(Date date);
// Reads a short date text or a date-and-time text (the time is ignored). Nothing for any other
// text, including impossible dates.
std::optional<Date> ParseDateText(std::string_view text);
// The earliest representable date, the stored default of the once-a-day markers.
Date MinDate();
// Whole days from `from` to `to` (negative when `to` is earlier).
int DaysBetween(Date from, Date to);

}  // namespace tf
