/*
 * Maps resource paths to files under an ordered list of root folders and reads them whole.
 * LoadText relies on FindFile for the search and reports a failure through LogMiss, while FindFile
 * itself stays silent, so it can be used as a plain probe.
 */
#include "engine/res/Resources.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tf {

std::vector<std::string> Resources::DefaultRoots(const std::string& executablePath) {
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("TENFOLD_DATA_DIR")) candidates.push_back(env);
    std::error_code ec;
    if (!executablePath.empty()) {
        // For /opt/t/bin/tenfold this adds /opt/t/bin/generated-data and /opt/t/share/tenfold,
        // after the environment variable's folder and before the compiled-in ones.
        fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
        candidates.push_back((exe.parent_path() / "generated-data").string());
        candidates.push_back((exe.parent_path().parent_path() / "share" / "tenfold").string());
    }
    candidates.push_back(TENFOLD_SOURCE_DATA_DIR);
    candidates.push_back(TENFOLD_INSTALL_DATA_DIR);
    std::vector<std::string> out;
    for (auto& c : candidates)
        if (fs::is_directory(c, ec) &&
            std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    return out;
}

std::optional<std::string> Resources::FindFile(const std::string& resourcePath,
                                               std::initializer_list<const char*> extensions) const {
    // Resource paths are ours, but refuse anything that climbs out of the data folders.
    if (resourcePath.find("..") != std::string::npos || (!resourcePath.empty() && resourcePath[0] == '/'))
        return std::nullopt;
    // Passing an error code makes an unreadable path count as absent instead of throwing.
    std::error_code ec;
    // Roots are the outer loop, so an earlier root wins even when it matches only the last
    // extension.
    for (auto& root : roots_)
        for (const char* ext : extensions) {
            fs::path p = fs::path(root) / (resourcePath + ext);
            if (fs::is_regular_file(p, ec)) return p.string();
        }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath,
                                               std::initializer_list<const char*> extensions) const {
    auto file = FindFile(resourcePath, extensions);
    if (!file) {
        LogMiss(resourcePath);
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        LogMiss(resourcePath);
        return std::nullopt;
    }
    // An empty file gives an empty string, which callers can tell from the nullopt of a miss.
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Resources::LogMiss(const std::string& resourcePath) const {
    if (missed_.insert(resourcePath).second) spdlog::warn("resource not found: {}", resourcePath);
}

}  // namespace tf
