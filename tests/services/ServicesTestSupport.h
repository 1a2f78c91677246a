#pragma once
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

#include "services/OrvaneSdkManager.h"
#include "support/TestContext.h"

namespace tf::test {
// Per translation unit: other test rooms have helpers of the same names.
namespace {

// Routes the default logger into memory while alive, so tests can read the exact lines.
class LogCapture {
  public:
    LogCapture()
        : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)),
          previous_(spdlog::default_logger()) {
        sink_->set_pattern("%v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("services-test", sink_));
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines = sink_->last_formatted();
        for (std::string& line : lines)
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        return lines;
    }

  private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    std::shared_ptr<spdlog::logger> previous_;
};

// A fresh Context whose bridge is the stub; `stub()` switches its readiness and reads its call log.
class ServicesTest : public ContextTest {
  protected:
    StubHost& stub() { return OrvaneSdkManager::Instance().Stub(); }
};

}  // namespace
}  // namespace tf::test
