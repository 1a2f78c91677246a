/*
 * Screens links by scheme and content before SDL hands them to the system, and reports the build's
 * version text.
 */
#include "engine/Platform.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

namespace tf {

bool Platform::IsWebLink(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    // A link must have a host after the scheme and no control characters.
    if (!web) return false;
    size_t start = url.find("//") + 2;
    if (start >= url.size()) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool Platform::OpenURL(const std::string& url) {
    if (!IsWebLink(url)) {
        spdlog::warn("refused to open a link that is not http or https: '{}'", url);
        return false;
    }
    // Recorded before the launch, so the list also holds links that SDL then fails to open.
    openedUrls.push_back(url);
    if (recordOnly) {
        spdlog::info("open link: {}", url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        spdlog::warn("could not open link {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

std::string Platform::VersionText() const { return TENFOLD_VERSION; }

}  // namespace tf
