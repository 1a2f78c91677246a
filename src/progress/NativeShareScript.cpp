/*
 * Runs a share as one scheduled routine. A press claims `isProcessing` and starts `Run`, which
 * waits for the frame to end, has `capture` write the picture, builds the request and sends it.
 * The flag stays claimed until the focus event reports the player back, so presses in between are
 * ignored.
 */
#include "progress/NativeShareScript.h"

#include <spdlog/spdlog.h>

#include <filesystem>

#include "engine/Context.h"
#include "present/LocalizationManager.h"
#include "profile/DataConfigManager.h"
#include "progress/ShareButton.h"
#include "services/ShareManager.h"

namespace tf {

NativeShareScript::NativeShareScript(Context& ctx) : ctx_(ctx) {
    // The handler captures `this`, so the destructor must drop it by owner.
    ctx_.onFocus.Subscribe([this](bool has) { isFocus = has; }, this);
}

NativeShareScript::~NativeShareScript() { ctx_.onFocus.UnsubscribeOwner(this); }

NativeShareScript& NativeShareScript::Instance() {
    auto& ctx = Context::Current();
    if (auto* s = ctx.Find<NativeShareScript>()) return *s;
    return ctx.Emplace<NativeShareScript>(ctx);
}

std::string NativeShareScript::PicPath() const {
    std::filesystem::path dir = ctx_.DataDir().empty() ? std::filesystem::temp_directory_path()
                                                      : std::filesystem::path(ctx_.DataDir());
    return (dir / "screenshot.png").string();
}

bool NativeShareScript::ShareBtnPress() {
    if (isProcessing) return false;
    // Claimed before the routine starts, so a second press in the same frame is already refused.
    isProcessing = true;
    ctx_.scheduler.Start(Run(true));
    return true;
}

void NativeShareScript::ShareBtnPress2() {
    if (isProcessing) return;
    isProcessing = true;
    ctx_.scheduler.Start(Run(false));
}

Routine NativeShareScript::Run(bool card) {
    co_await EndOfFrame();
    auto& self = Instance();
    std::string path = self.PicPath();
    bool written = self.capture && self.capture(path, card);
    if (!written) spdlog::warn("share: no picture could be made");
    co_await WaitRealtime(0.3);
    ShareRequest r;
    std::string link = DataConfigManager::Instance().RatGames();
    r.text = ShareButton::ShareText(card);
    if (!link.empty()) r.text += "\n" + link;
    // The card is a PNG: the request says so (it used to claim a JPEG).
    r.type = card ? "image/png" : "text/plain";
    // A failed capture costs just the attachment; the text still goes out.
    if (card && written) r.stream = "file://" + path;
    r.subject = LocalizationManager::Instance().GetTextByKey("ui.share.subject");
    ShareManager::Instance().Send(r);
    // `isFocus` may still be true just after `Send`; testing it at once could end the wait before
    // the player has left.
    co_await WaitRealtime(1.0);
    co_await WaitUntil([] { return Instance().isFocus; });
    Instance().isProcessing = false;
}

}  // namespace tf
