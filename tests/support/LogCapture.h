/*
 * Swaps spdlog's default logger for one that writes to an in-memory ring buffer, and puts the old
 * one back on destruction. The queries go through Lines(), which reads the buffer afresh, so they
 * see what was logged up to that call. Once the buffer is full, the oldest lines drop out. Nested
 * captures must end in reverse order, or the logger of a finished one becomes the default again.
 */
#pragma once
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

namespace tf::test {

// Routes the default logger into memory for the life of the object, so a test can check log lines.
class CapturedLog {
public:
    // The pattern of each captured line; "%l|%v" gives "warning|text".
    explicit CapturedLog(const std::string& pattern = "%v", size_t capacity = 512)
        : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(capacity)), previous_(spdlog::default_logger()) {
        sink_->set_pattern(pattern);
        // A new spdlog logger starts at info level, so debug lines are not captured.
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("test-capture", sink_));
    }
    ~CapturedLog() { spdlog::set_default_logger(previous_); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines = sink_->last_formatted();
        for (std::string& line : lines)
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        return lines;
    }
    std::string Text() const {
        std::string all;
        for (auto& l : Lines()) all += l + "\n";
        return all;
    }
    bool Contains(const std::string& part) const { return Count(part) > 0; }
    // Overlapping matches count too, since the search resumes one character on: "aa" in "aaa"
    // gives 2.
    int Count(const std::string& part) const {
        int n = 0;
        for (auto& l : Lines())
            for (size_t at = l.find(part); at != std::string::npos; at = l.find(part, at + 1)) ++n;
        return n;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    std::shared_ptr<spdlog::logger> previous_;
};

}  // namespace tf::test
