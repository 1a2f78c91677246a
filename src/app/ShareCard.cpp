/*
 * Makes score pictures and hands them to the player on a desktop. InstallShareCapture() sets the
 * callback that captures the screen, optionally shrinks it onto a card, and writes a PNG.
 * DesktopShare() works on a finished request: it puts the text on the clipboard, copies the
 * picture under a free name into the pictures folder, and shows a toast. Failures on the way are
 * logged and do not throw out of the clipboard, PNG or copy steps.
 */
#include "app/ShareCard.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Presenter.h"
#include "engine/Context.h"
#include "engine/render/PngFile.h"
#include "engine/render/SceneRenderer.h"
#include "present/LocalizationManager.h"
#include "progress/NativeShareScript.h"
#include "services/ShareManager.h"
#include "ui/Toast.h"

namespace tf {

namespace {
constexpr uint8_t kBackground[4] = {0xEE, 0xF1, 0xF6, 0xFF};
constexpr int kMargin = 10;

// Box filter: each card pixel averages the screen pixels it covers.
void Downscale(const PixelImage& src, PixelImage& dst, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y) {
        // Card row y covers source rows sy0 up to but not including sy1. Shrinking 1280 rows to
        // 640, row 3 covers 6 and 7. When enlarging, the range could be empty, so max keeps at
        // least one row and the pixel count below is never zero.
        int sy0 = y * src.height / h, sy1 = std::max(sy0 + 1, (y + 1) * src.height / h);
        for (int x = 0; x < w; ++x) {
            int sx0 = x * src.width / w, sx1 = std::max(sx0 + 1, (x + 1) * src.width / w);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint8_t* p = src.At(sx, sy);
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            unsigned n = static_cast<unsigned>((sy1 - sy0) * (sx1 - sx0));
            uint8_t* q = dst.At(x0 + x, y0 + y);
            for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(sum[c] / n);
            // The card is opaque whatever alpha the screen pixels had.
            q[3] = 255;
        }
    }
}
}  // namespace

PixelImage MakeShareCard(const PixelImage& screen) {
    PixelImage card(kShareCardWidth, kShareCardHeight);
    // The whole card is filled first, so the margins and the bars beside the picture have a
    // colour, and an empty screen still gives a plain card.
    for (int y = 0; y < card.height; ++y)
        for (int x = 0; x < card.width; ++x) std::copy(kBackground, kBackground + 4, card.At(x, y));
    if (screen.Empty()) return card;
    int boxW = kShareCardWidth - 2 * kMargin, boxH = kShareCardHeight - 2 * kMargin;
    // The smaller ratio makes the whole screen fit with its proportions kept. In a box of 400x400,
    // a 720x1280 screen would get 0.3125 and become 225x400.
    double s = std::min(static_cast<double>(boxW) / screen.width, static_cast<double>(boxH) / screen.height);
    // Truncation could bring a very thin screen down to 0, hence at least one pixel each way.
    int w = std::max(1, static_cast<int>(screen.width * s)),
        h = std::max(1, static_cast<int>(screen.height * s));
    // Half of the space left over on each axis goes before the picture, which centres it.
    Downscale(screen, card, (kShareCardWidth - w) / 2, (kShareCardHeight - h) / 2, w, h);
    return card;
}

bool WritePng(const PixelImage& image, const std::string& path) {
    if (image.Empty()) return false;
    // The surface borrows the image's pixels without copying them, so the image must live until
    // SDL_FreeSurface(), which leaves borrowed pixels alone. SDL takes a non-const pointer, hence
    // the cast.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    std::string error;
    bool ok = PngFile::Save(s, path, error);
    if (!ok) spdlog::warn("share: cannot write {}: {}", path, error);
    SDL_FreeSurface(s);
    return ok;
}

// Tries the folder named in user-dirs.dirs, then Pictures under home, then the fallback. The first
// two count only if the folder exists. A missing file simply gives no lines to read.
std::string PicturesDir(const std::string& home, const std::string& configHome, const std::string& fallback) {
    namespace fs = std::filesystem;
    fs::path config = !configHome.empty() ? fs::path(configHome) : fs::path(home) / ".config";
    std::ifstream dirs(config / "user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        // The key itself ends in a quote, so a line holding nothing more would pass the last test;
        // the size test refuses it and keeps the length below from wrapping around.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // Only a leading $HOME is replaced; substr(5) skips its five characters. With home
        // /home/me, "$HOME/Images" becomes "/home/me/Images".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (!value.empty() && fs::is_directory(value)) return value;
    }
    if (!home.empty() && fs::is_directory(fs::path(home) / "Pictures"))
        return (fs::path(home) / "Pictures").string();
    return fallback;
}

std::string KeptCardPath(const std::string& dir, const std::tm& when) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when);
    namespace fs = std::filesystem;
    fs::path path = fs::path(dir) / (std::string("tenfold-score-") + stamp + ".png");
    // Two cards in the same second would share a name, so a number is added from 2 up:
    // tenfold-score-20260517-093005.png, then tenfold-score-20260517-093005-2.png.
    for (int n = 2; fs::exists(path); ++n)
        path = fs::path(dir) / (std::string("tenfold-score-") + stamp + "-" + std::to_string(n) + ".png");
    return path.string();
}

void DesktopShare(const ShareRequest& request) {
    if (SDL_SetClipboardText(request.text.c_str()) != 0)
        spdlog::warn("share: no clipboard: {}", SDL_GetError());
    auto& loc = LocalizationManager::Instance();
    std::string picture = request.stream.rfind("file://", 0) == 0 ? request.stream.substr(7) : "";
    if (picture.empty()) {
        Toast::Show(loc.GetTextByKey("ui.share.copied"));
        return;
    }
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null.
        return std::string(v ? v : "");
    };
    std::string dir = PicturesDir(env("HOME"), env("XDG_CONFIG_HOME"), Context::Current().DataDir());
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string kept = KeptCardPath(dir, local);
    std::error_code ec;
    // With an error_code the copy reports failure instead of throwing. An existing target also
    // counts as failure, since the default is not to overwrite.
    std::filesystem::copy_file(picture, kept, ec);
    if (ec) {
        spdlog::warn("share: cannot keep the card at {}: {}", kept, ec.message());
        // The picture still exists at its first place, so the toast names that path instead.
        kept = picture;
    }
    Toast::Show(loc.GetFormatTextByKey("ui.share.saved", kept));
}

void InstallShareCapture(Context& ctx, Presenter& presenter) {
    // The callback holds references, so the Context and the presenter must still exist whenever it
    // runs.
    NativeShareScript::Instance().capture = [&ctx, &presenter](const std::string& path, bool card) {
        PixelImage screen;
        if (!presenter.Scene().Capture(ctx.scenes.Roots(), ctx.canvas, presenter.clearColor, screen))
            return false;
        return WritePng(card ? MakeShareCard(screen) : screen, path);
    };
}

}  // namespace tf
