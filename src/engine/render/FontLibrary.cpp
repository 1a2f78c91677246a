#include "engine/render/FontLibrary.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/render/TextLayout.h"

namespace fs = std::filesystem;

namespace tf {
namespace {

const std::vector<std::string> kLatinRegular = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
const std::vector<std::string> kLatinBold = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
const std::vector<std::string> kCjkRegular = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};

}  // namespace

FontLibrary::FontLibrary() {
    mappings_[kLatinFont] = {kLatinRegular, kLatinBold};
    mappings_["Fonts/Font_Simplified"] = {kCjkRegular, {}};
    mappings_["Fonts/Font_Traditional"] = {kCjkRegular, {}};
    searchRoots_ = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME")) {
        searchRoots_.push_back(std::string(home) + "/.local/share/fonts");
        searchRoots_.push_back(std::string(home) + "/.fonts");
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, open] : open_) TTF_CloseFont(open.font);
    if (ttfReady_) TTF_Quit();
}

void FontLibrary::Map(const std::string& fontName, std::vector<std::string> regular,
                      std::vector<std::string> bold) {
    mappings_[fontName] = {std::move(regular), std::move(bold)};
}

void FontLibrary::SetSearchRoots(std::vector<std::string> roots) {
    searchRoots_ = std::move(roots);
    located_.clear();
}

void FontLibrary::WarnOnce(const std::string& what, const std::string& message) {
    if (warned_.insert(what).second) spdlog::warn("{}", message);
}

std::optional<std::string> FontLibrary::SearchByFileName(const std::string& fileName) {
    std::error_code ec;
    for (auto& root : searchRoots_) {
        if (!fs::is_directory(root, ec)) continue;
        for (auto it =
                 fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
        }
    }
    return std::nullopt;
}

std::optional<std::string> FontLibrary::Locate(const std::vector<std::string>& candidates) {
    for (auto& path : candidates) {
        auto cached = located_.find(path);
        if (cached == located_.end()) {
            std::error_code ec;
            std::optional<std::string> found;
            if (fs::is_regular_file(path, ec))
                found = path;
            else
                found = SearchByFileName(fs::path(path).filename().string());
            cached = located_.emplace(path, found).first;
        }
        if (cached->second) return cached->second;
    }
    return std::nullopt;
}

std::optional<FontLibrary::Face> FontLibrary::Resolve(const std::string& fontName, bool bold) {
    auto it = mappings_.find(fontName);
    if (it == mappings_.end()) {
        std::error_code ec;
        if (fs::is_regular_file(fontName, ec)) return Face{fontName, bold};
        WarnOnce("name:" + fontName, "unknown font " + fontName + ", using " + kLatinFont);
        it = mappings_.find(kLatinFont);
        if (it == mappings_.end()) return std::nullopt;
    }
    if (bold && !it->second.bold.empty())
        if (auto file = Locate(it->second.bold)) return Face{*file, false};
    if (auto file = Locate(it->second.regular)) return Face{*file, bold};
    WarnOnce("file:" + it->first, "no font file found for " + it->first + "; its text is not drawn");
    return std::nullopt;
}

std::optional<FontLibrary::Face> FontLibrary::ChooseFor(const std::string& fontName, bool bold,
                                                        std::string_view utf8) {
    auto face = Resolve(fontName, bold);
    if (TextLayout::IsAscii(utf8) || fontName == kCjkFont) return face;
    TTF_Font* font = face ? Open(*face, 16) : nullptr;
    bool missing = !font;
    if (font) {
        for (char32_t c : TextLayout::DecodeUtf8(utf8)) {
            if (c < 0x20 || c == 0xFFFD) continue;
            if (!TTF_GlyphIsProvided32(font, c)) {
                missing = true;
                break;
            }
        }
    }
    if (!missing) return face;
    if (auto cjk = Resolve(kCjkFont, bold)) return cjk;
    return face;
}

bool FontLibrary::EnsureTtf() {
    if (ttfReady_) return true;
    if (ttfFailed_) return false;
    if (TTF_Init() != 0) {
        ttfFailed_ = true;
        spdlog::error("SDL_ttf failed to start: {}", TTF_GetError());
        return false;
    }
    ttfReady_ = true;
    return true;
}

TTF_Font* FontLibrary::Open(const Face& face, int pixelSize) {
    if (!EnsureTtf()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    OpenKey key{face.file, face.syntheticBold};
    if (auto it = open_.find(key); it != open_.end()) {
        OpenFont& open = it->second;
        if (open.size != pixelSize) {
            if (TTF_SetFontSize(open.font, pixelSize) != 0) {
                WarnOnce("size:" + face.file, "cannot size font " + face.file + ": " + TTF_GetError());
                return nullptr;
            }
            open.size = pixelSize;
        }
        return open.font;
    }
    TTF_Font* font = TTF_OpenFont(face.file.c_str(), pixelSize);
    if (!font) {
        WarnOnce("open:" + face.file, "cannot open font " + face.file + ": " + TTF_GetError());
        return nullptr;
    }
    if (face.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    open_.emplace(std::move(key), OpenFont{font, pixelSize});
    return font;
}

}  // namespace tf
