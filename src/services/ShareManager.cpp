/*
 * Turns a text, an optional link and an optional picture into one ShareRequest, keeps a copy in
 * the record and passes it to the host when one is set.
 */
#include "services/ShareManager.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"

namespace tf {

ShareManager& ShareManager::Instance() { return Context::Current().Get<ShareManager>(); }

void ShareManager::Share(const std::string& text, bool includeLink, const std::string& imagePath,
                         const std::string& /*url*/, const std::string& subject) {
    ShareRequest r;
    r.text = text;
    // Channels without a rating link get no dangling line break.
    if (includeLink && ratingLink)
        if (std::string link = ratingLink(); !link.empty()) r.text += "\n" + link;
    spdlog::info("Share:{}", r.text);
    if (!imagePath.empty()) {
        r.stream = "file://" + imagePath;
        r.type = "image/png";
    } else {
        r.type = "text/plain";
    }
    r.subject = subject;
    Send(r);
}

void ShareManager::Send(const ShareRequest& request) {
    // Recorded before the host runs, so Sent() already holds the request during the host call.
    sent_.push_back(request);
    if (host) host(request);
}

}  // namespace tf
