#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace tf {

// Font resource names ("Fonts/Font_English") to font files, and open TTF fonts per file and pixel
// size. A font that cannot be found or opened is logged once; callers then skip the text.
class FontLibrary {
  public:
    struct Face {
        std::string file;
        bool syntheticBold = false;  // the family has no bold file: SDL_ttf emboldens the regular one
        bool operator==(const Face&) const = default;
    };

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Files for a font name, tried in order; replaces the built-in choice (data folders, tests).
    void Map(const std::string& fontName, std::vector<std::string> regular,
             std::vector<std::string> bold = {});
    // Folders searched (recursively, by file name) when a file is not at the path it is mapped to.
    void SetSearchRoots(std::vector<std::string> roots);

    std::optional<Face> Resolve(const std::string& fontName, bool bold);
    // The named face, or the CJK one when the named face lacks a glyph the text uses.
    std::optional<Face> ChooseFor(const std::string& fontName, bool bold, std::string_view utf8);
    // One open font per face, set to the size asked for; nullptr (logged once per file) when the
    // file does not open. The font keeps that size only until the next Open of the same face.
    TTF_Font* Open(const Face& face, int pixelSize);

    static constexpr const char* kLatinFont = "Fonts/Font_English";
    static constexpr const char* kCjkFont = "Fonts/Font_Simplified";
    static constexpr int kMaxPixelSize = 1024;

  private:
    struct Mapping {
        std::vector<std::string> regular, bold;
    };
    struct OpenKey {
        std::string file;
        bool bold;
        bool operator==(const OpenKey&) const = default;
        // Spelled out: not every standard library orders strings with <=>.
        bool operator<(const OpenKey& o) const {
            return std::tie(file, bold) < std::tie(o.file, o.bold);
        }
    };
    struct OpenFont {
        TTF_Font* font;
        int size;
    };
    std::optional<std::string> Locate(const std::vector<std::string>& candidates);
    std::optional<std::string> SearchByFileName(const std::string& fileName);
    bool EnsureTtf();
    void WarnOnce(const std::string& what, const std::string& message);

    std::map<std::string, Mapping> mappings_;
    std::vector<std::string> searchRoots_;
    std::map<std::string, std::optional<std::string>> located_;
    // Every size shares one face: each open face holds its own copy of the font's tables.
    std::map<OpenKey, OpenFont> open_;
    std::set<std::string> warned_;
    bool ttfReady_ = false;
    bool ttfFailed_ = false;
};

}  // namespace tf
