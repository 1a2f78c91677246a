#pragma once
#include <string>
#include <vector>

namespace tf {

// What the operating system offers the game: links, the version text, reachability.
class Platform {
public:
    // Opens http and https links in the system browser; anything else is refused and logged.
    bool OpenURL(const std::string& url);
    static bool IsWebLink(const std::string& url);
    std::string VersionText() const;
    bool NetworkReachable() const { return networkReachable; }
    bool networkReachable = true;
    // Headless runs record links instead of opening a browser.
    bool recordOnly = true;
    std::vector<std::string> openedUrls;
};

}  // namespace tf
