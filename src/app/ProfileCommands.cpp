/*
 * Connects driver commands to the player data. The date command sets or clears the calendar's
 * replacement for today, and a preference listener passes changed keys on to the live PlayerInfo.
 * Both look up the current Context when they run, not when they are registered.
 */
#include "app/ProfileCommands.h"

#include "app/Driver.h"
#include "engine/Context.h"
#include "profile/Calendar.h"
#include "profile/DateText.h"
#include "profile/PlayerInfo.h"

namespace tf {

void RegisterProfileCommands(Driver& driver) {
    using Json = Driver::Json;
    // {"cmd":"date","today":"2026-05-17"} fixes today (once-a-day rewards); "today":"" gives the
    // machine's date back; without "today" it only answers.
    driver.Register("date", [](const Json& r) -> Json {
        Calendar& calendar = Calendar::Of(Context::Current());
        if (r.contains("today")) {
            if (!r["today"].is_string())
                return ErrorAnswer("\"today\" is a date text such as \"2026-05-17\"");
            std::string text = r["today"].get<std::string>();
            if (text.empty()) {
                calendar.today = nullptr;
            } else {
                auto date = ParseDateText(text);
                // A refused date returns before the assignment, so an earlier fixed date stays in
                // force.
                if (!date) return ErrorAnswer("no such date '" + text + "'");
                // The date is copied into the function, as the local variable is gone when the
                // calendar calls it.
                calendar.today = [d = *date] { return d; };
            }
        }
        return {{"today", ShortDateText(calendar.Today())}, {"fixed", static_cast<bool>(calendar.today)}};
    });
    driver.OnPreferenceChanged([](const std::string& key) {
        // With no Context, or no PlayerInfo in it, there is no live profile to tell and the change
        // is passed over.
        if (!Context::HasCurrent()) return;
        if (auto* profile = Context::Current().Find<PlayerInfo>()) profile->StoredValueChanged(key);
    });
}

}  // namespace tf
