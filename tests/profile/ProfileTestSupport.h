#pragma once
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "profile/Calendar.h"
#include "support/TestContext.h"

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

// Routes the default logger into memory while alive, so a test can read the lines written.
class ProfileLogCapture {
  public:
    ProfileLogCapture()
        : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)),
          previous_(spdlog::default_logger()) {
        sink_->set_pattern("%v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("profile-test", sink_));
    }
    ~ProfileLogCapture() { spdlog::set_default_logger(previous_); }
    std::vector<std::string> Lines() const {
        auto lines = sink_->last_formatted();
        for (auto& line : lines)
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        return lines;
    }

  private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    std::shared_ptr<spdlog::logger> previous_;
};

}  // namespace tf::test
