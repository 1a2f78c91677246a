#pragma once
#include <spdlog/spdlog.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "profile/Calendar.h"
#include "support/TestContext.h"
#include "support/LogCapture.h"

namespace tf::test {

// A Context that finds the repository's data files and whose "today" is a date the test sets.
class ProfileContextTest : public ContextTest {
  protected:
    ProfileContextTest() {
        ctx->resources.SetRoots({TENFOLD_SOURCE_DATA_DIR});
        Calendar::Of(*ctx).today = [this] { return today; };
    }
    Preferences& prefs() { return ctx->prefs(); }
    Date today{std::chrono::year(2024), std::chrono::May, std::chrono::day(17)};
};

}  // namespace tf::test
