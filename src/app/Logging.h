#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>

namespace tf {

// Keeps the log lines since the last Take(), for the driver's "log" command.
class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> Take();

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

private:
    std::vector<std::string> lines_;
};

// Standard error plus a rotating file in the data folder (when one is given), plus the capture.
std::shared_ptr<CaptureSink> SetupLogging(const std::string& dataDir, bool verbose);

}  // namespace tf
