/*
 * Reads the machine's local date through the C library, whose tm counts years from 1900 and months
 * from 0, hence the two offsets.
 */
#include "profile/Calendar.h"

#include <ctime>

#include "engine/Context.h"

namespace tf {

Calendar& Calendar::Of(Context& ctx) {
    return ctx.Get<Calendar>();
}

Date Calendar::LocalToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Date{std::chrono::year(local.tm_year + 1900),
                std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

}  // namespace tf
