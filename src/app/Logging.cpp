/*
 * Builds the process-wide spdlog logger and the in-memory sink that keeps recent lines. A message
 * must pass the logger's level and then the level of each sink that is to write it. SetupLogging
 * returns the capture so that its caller can drain it with Take().
 */
#include "app/Logging.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>

namespace tf {

std::vector<std::string> CaptureSink::Take() {
    // base_sink holds this same mutex while it calls sink_it_, so taking the lines cannot collide
    // with a thread that is logging.
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(lines_, {});
}

// Runs with the mutex already held, so it must not lock it again. At 5000 lines the oldest 1000
// go, and the new line makes 4001.
void CaptureSink::sink_it_(const spdlog::details::log_msg& msg) {
    // Bounded, so a run that never asks for its log does not grow without end.
    if (lines_.size() >= 5000) lines_.erase(lines_.begin(), lines_.begin() + 1000);
    std::string level(spdlog::level::to_string_view(msg.level).data(), spdlog::level::to_string_view(msg.level).size());
    lines_.push_back(level + " " + std::string(msg.payload.data(), msg.payload.size()));
}

std::shared_ptr<CaptureSink> SetupLogging(const std::string& dataDir, bool verbose) {
    std::vector<spdlog::sink_ptr> sinks;
    auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    err->set_level(verbose ? spdlog::level::debug : spdlog::level::warn);
    sinks.push_back(err);
    if (!dataDir.empty()) {
        try {
            std::filesystem::create_directories(dataDir);
            auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                (std::filesystem::path(dataDir) / "tenfold.log").string(), 1024 * 1024, 3);
            file->set_level(spdlog::level::info);
            sinks.push_back(file);
        } catch (const std::exception& e) {
            // The new logger does not exist yet, hence fprintf. A folder that cannot be written
            // costs only the file; the other sinks are still set up.
            fprintf(stderr, "tenfold: no log file in %s: %s\n", dataDir.c_str(), e.what());
        }
    }
    auto capture = std::make_shared<CaptureSink>();
    capture->set_level(spdlog::level::debug);
    capture->set_pattern("%v");
    sinks.push_back(capture);
    auto logger = std::make_shared<spdlog::logger>("tenfold", sinks.begin(), sinks.end());
    // A spdlog logger starts at info, which would stop debug messages before they reached a sink.
    logger->set_level(spdlog::level::debug);
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
    return capture;
}

}  // namespace tf
