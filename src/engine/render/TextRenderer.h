#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Text.h"

namespace tf {

// One textured quad of a prepared label: `dst` in block pixels, y down from the block's top.
struct TextGlyph {
    SDL_Rect src;
    SDL_Rect dst;
};

// A label ready to draw: white glyphs (tinted at draw time, so colour and alpha tweens never
// re-render) in a block of width x height pixels, aligned inside it line by line.
struct PreparedText {
    SDL_Texture* texture = nullptr;  // the label's own, or a shared glyph atlas
    int width = 0, height = 0;
    std::vector<TextGlyph> glyphs;
};

// Lays out labels and keeps their textures while they are used. Labels made only of digits and
// number punctuation are drawn from a per-font glyph atlas, so a score counting up every frame
// costs no rasterizing.
class TextRenderer {
  public:
    TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // `boxPixels` is the label's rect at `pixelsPerUnit` pixels per canvas unit. nullptr when there
    // is nothing to draw (empty text, no font).
    const PreparedText* Prepare(const Text& text, Vec2 boxPixels, float pixelsPerUnit);

    // Once a frame: drops labels (and atlases) that have not been drawn for a while.
    void EndFrame();
    void Clear();

    size_t LabelCount() const { return labels_.size(); }
    size_t AtlasCount() const { return atlases_.size(); }
    // Label textures rendered since construction (atlas-drawn labels render none).
    size_t RenderedCount() const { return rendered_; }

    // Characters of the glyph atlas; a label made only of these (and line breaks) uses it.
    static constexpr std::string_view kAtlasChars = "0123456789+-.,:/%x ";
    static bool UsesAtlas(std::string_view utf8);
    static constexpr uint64_t kLabelIdleFrames = 90;
    static constexpr uint64_t kAtlasIdleFrames = 600;
    static constexpr size_t kMaxLabels = 768;

  private:
    struct LabelKey {
        std::string text, font;
        int pixelSize, minPixelSize, boxWidth, boxHeight;
        uint32_t flags;
        float lineSpacing;
        bool operator==(const LabelKey&) const = default;
    };
    struct LabelKeyHash {
        size_t operator()(const LabelKey& k) const;
    };
    struct Atlas {
        SDL_Texture* texture = nullptr;
        std::array<SDL_Rect, 128> src{};
        std::array<float, 128> advance{};
        uint64_t lastUsed = 0;
    };
    struct AtlasKey {
        std::string file;
        bool syntheticBold;
        int pixelSize;
        bool operator==(const AtlasKey&) const = default;
        // Spelled out: not every standard library orders strings with <=>.
        bool operator<(const AtlasKey& o) const {
            return std::tie(file, syntheticBold, pixelSize) < std::tie(o.file, o.syntheticBold, o.pixelSize);
        }
    };
    struct Label {
        PreparedText prepared;
        bool ownsTexture = false;
        Atlas* atlas = nullptr;
        uint64_t lastUsed = 0;
    };

    TextMetrics MetricsFor(const FontLibrary::Face& face, bool atlas);
    Atlas* GetAtlas(const FontLibrary::Face& face, int pixelSize);
    bool BuildFromAtlas(const TextLayoutResult& layout, Atlas& atlas, PreparedText& out);
    bool RenderLabel(const TextLayoutResult& layout, const FontLibrary::Face& face, PreparedText& out);
    void Drop(const Label& label);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<LabelKey, Label, LabelKeyHash> labels_;
    std::map<AtlasKey, Atlas> atlases_;
    uint64_t frame_ = 1;
    size_t rendered_ = 0;
};

}  // namespace tf
