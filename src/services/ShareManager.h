#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tf {

// A request to the platform's share sheet.
struct ShareRequest {
    std::string action = "send";
    std::string text;
    std::string stream;  // "file://..." of an attached picture, "" for none
    std::string type;    // "image/png" or "text/plain"
    std::string subject;
};

// Builds share requests and hands them to the host: the desktop copies the text to the clipboard and
// keeps the picture; headless runs record every request.
class ShareManager {
public:
    static ShareManager& Instance();

    void Share(const std::string& text, bool includeLink, const std::string& imagePath, const std::string& url,
               const std::string& subject);
    // A request as built, handed straight to the host (the screenshot share builds its own).
    void Send(const ShareRequest& request);

    // The channel's rating link appended to shared texts ("" leaves the text alone).
    std::function<std::string()> ratingLink;
    // Where requests go; unset, they are only recorded.
    std::function<void(const ShareRequest&)> host;
    const std::vector<ShareRequest>& Sent() const { return sent_; }
    // The requests since the last call (the driver's `shares`).
    std::vector<ShareRequest> TakeSent() { return std::exchange(sent_, {}); }

private:
    std::vector<ShareRequest> sent_;
};

}  // namespace tf
