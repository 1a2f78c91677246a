/*
 * Turns labels into textures with source and destination rectangles, and caches them by the inputs
 * that decide their look. On a miss, Prepare picks a font face, has TextLayout place the text with
 * SDL_ttf measurements, then either takes glyphs from a shared atlas or renders the label to its
 * own texture. Both caches stamp entries with frame_, which EndFrame advances after dropping idle
 * ones, so EndFrame belongs once at the end of each frame. Pointers returned by Prepare belong to
 * the cache and last until EndFrame or Clear removes the label.
 */
#include "engine/render/TextRenderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.h"

namespace tf {
namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};

// Lets SurfacePtr free its surface on the early returns below.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// White with zero alpha, so blending white glyphs onto it keeps their colour white at the edges.
SurfacePtr ClearSurface(int w, int h) {
    // ARGB8888 is the format TextureCache::Upload works in, so these surfaces are uploaded without
    // conversion.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (s) SDL_FillRect(s.get(), nullptr, 0x00FFFFFFu);
    return s;
}

// A glyph without metrics advances by 0 and so takes no room in the line.
int GlyphAdvance(TTF_Font* font, char32_t c) {
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
    return advance;
}

}  // namespace

// Covers the same fields as LabelKey's equality. Each step mixes in shifted copies of the running
// hash, so the order of values matters and a 200x50 box does not simply hash like a 50x200 one.
size_t TextRenderer::LabelKeyHash::operator()(const LabelKey& k) const {
    size_t h = std::hash<std::string>()(k.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>()(k.font));
    mix(static_cast<size_t>(k.pixelSize));
    mix(static_cast<size_t>(k.minPixelSize));
    mix(static_cast<size_t>(k.boxWidth));
    mix(static_cast<size_t>(k.boxHeight));
    mix(k.flags);
    mix(std::hash<float>()(k.lineSpacing));
    return h;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

// Destroys SDL textures, so this object must go before its SDL_Renderer does.
TextRenderer::~TextRenderer() {
    Clear();
}

// A newline is allowed because layout removes it before glyphs are placed. "x2" and "-1,250"
// qualify; "12 pts" does not, nor does empty text.
bool TextRenderer::UsesAtlas(std::string_view utf8) {
    return !utf8.empty() && std::all_of(utf8.begin(), utf8.end(), [](char c) {
        return c == '\n' || kAtlasChars.find(c) != std::string_view::npos;
    });
}

// The measuring method has to match the drawing method: atlas text sums single advances, just as
// BuildFromAtlas moves its pen, while other text is measured as a whole string. The callbacks hold
// this and a copy of the face, so they must not outlive the renderer.
TextMetrics TextRenderer::MetricsFor(const FontLibrary::Face& face, bool atlas) {
    TextMetrics m;
    m.width = [this, face, atlas](std::string_view utf8, int size) -> float {
        TTF_Font* font = fonts_.Open(face, size);
        if (!font) return 0;
        if (atlas) {
            int sum = 0;
            for (char c : utf8) sum += GlyphAdvance(font, static_cast<unsigned char>(c));
            return static_cast<float>(sum);
        }
        int w = 0, h = 0;
        // A string_view need not end in a zero byte, which the C function needs.
        std::string s(utf8);
        if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
        return static_cast<float>(w);
    };
    m.lineHeight = [this, face](int size) -> float {
        TTF_Font* font = fonts_.Open(face, size);
        // Some fonts report a line skip smaller than their height; taking the larger keeps lines
        // from overlapping at normal spacing.
        return font ? static_cast<float>(std::max(TTF_FontLineSkip(font), TTF_FontHeight(font))) : 0.0f;
    };
    m.digitAdvance = [this, face](int size) -> float {
        TTF_Font* font = fonts_.Open(face, size);
        if (!font) return 0;
        int widest = 0;
        for (char32_t c = U'0'; c <= U'9'; ++c) widest = std::max(widest, GlyphAdvance(font, c));
        return static_cast<float>(widest);
    };
    return m;
}

const PreparedText* TextRenderer::Prepare(const Text& text, Vec2 boxPixels, float pixelsPerUnit) {
    // Written as !(x > 0) so that NaN is rejected too.
    if (text.text.empty() || !(text.fontSize > 0) || !(pixelsPerUnit > 0)) return nullptr;
    float wanted = std::min(text.fontSize * pixelsPerUnit, static_cast<float>(FontLibrary::kMaxPixelSize));
    // A font size of 24 at 1.5 pixels per unit becomes 36. The minimum below is held between 1 and
    // this size, as the layout search expects.
    int pixelSize = std::max(1, static_cast<int>(std::lround(wanted)));
    int minPixelSize = std::clamp(
        static_cast<int>(std::lround(std::min(text.minFontSize * pixelsPerUnit, wanted))), 1, pixelSize);
    // Rounds to whole pixels, so tiny changes of the box reuse the cached label. A non-finite side
    // becomes 0, which means unconstrained to the layout.
    auto box = [](float v) {
        return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, 0.0f, 1e6f))) : 0;
    };
    // Each switch has its own bit, and the alignment sits above them from bit 4.
    uint32_t flags = (text.bold ? 1u : 0u) | (text.wrap ? 2u : 0u) | (text.bestFit ? 4u : 0u) |
                     (text.monospaceDigits ? 8u : 0u) | (static_cast<uint32_t>(text.hAlign) << 4);
    // Inputs that cannot affect the result are stored as 0. A label with neither wrapping nor best
    // fit thus keeps its entry while its box is being resized.
    LabelKey key{text.text,
                 text.font,
                 pixelSize,
                 text.bestFit ? minPixelSize : 0,
                 (text.wrap || text.bestFit) ? box(boxPixels.x) : 0,
                 text.bestFit ? box(boxPixels.y) : 0,
                 flags,
                 text.lineSpacing};
    // The atlas is stamped along with the label, otherwise it could expire while a cached label
    // still points at it. A label that could not be drawn is cached with width 0, so it returns
    // nullptr here without another attempt.
    if (auto it = labels_.find(key); it != labels_.end()) {
        it->second.lastUsed = frame_;
        if (it->second.atlas) it->second.atlas->lastUsed = frame_;
        return it->second.prepared.width > 0 ? &it->second.prepared : nullptr;
    }

    Label label;
    label.lastUsed = frame_;
    if (auto face = fonts_.ChooseFor(text.font, text.bold, text.text)) {
        bool atlas = UsesAtlas(text.text);
        TextLayoutOptions options;
        options.pixelSize = pixelSize;
        options.minPixelSize = minPixelSize;
        // Uses the rounded box from the key, so equal keys lead to equal layouts.
        options.boxWidth = static_cast<float>(key.boxWidth);
        options.boxHeight = static_cast<float>(key.boxHeight);
        options.hAlign = text.hAlign;
        options.wrap = text.wrap;
        options.bestFit = text.bestFit;
        options.monospaceDigits = text.monospaceDigits;
        options.lineSpacing = std::isfinite(text.lineSpacing) ? text.lineSpacing : 1.0f;
        TextLayoutResult layout = TextLayout::Layout(text.text, options, MetricsFor(*face, atlas));
        bool ok = false;
        if (atlas) {
            // Best fit may have settled on a smaller size than requested, so the atlas follows the
            // layout's size.
            label.atlas = GetAtlas(*face, layout.pixelSize);
            ok = label.atlas && BuildFromAtlas(layout, *label.atlas, label.prepared);
            if (!ok) label.atlas = nullptr;
        } else {
            ok = RenderLabel(layout, *face, label.prepared);
            label.ownsTexture = ok;
        }
        // Clears whatever a failed build left half filled; width 0 then marks the label as having
        // nothing to draw.
        if (!ok) label.prepared = {};
    }
    // References to unordered_map elements survive rehashing, so the returned pointer holds while
    // other labels are added.
    auto& stored = labels_.emplace(std::move(key), std::move(label)).first->second;
    return stored.prepared.width > 0 ? &stored.prepared : nullptr;
}

// Finds or builds the glyph sheet for one font file, boldness and size. Labels keep the returned
// pointer; std::map nodes do not move when others are added or erased.
TextRenderer::Atlas* TextRenderer::GetAtlas(const FontLibrary::Face& face, int pixelSize) {
    AtlasKey key{face.file, face.syntheticBold, pixelSize};
    if (auto it = atlases_.find(key); it != atlases_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = fonts_.Open(face, pixelSize);
    if (!font) return nullptr;
    std::vector<std::pair<char, SurfacePtr>> glyphs;
    Atlas atlas;
    int width = 0, height = 1;
    // The first pass renders the glyphs to learn the sheet's size; the second copies them in.
    for (char c : kAtlasChars) {
        auto index = static_cast<unsigned char>(c);
        atlas.advance[index] = static_cast<float>(GlyphAdvance(font, index));
        // A space needs only its advance. Its source rectangle stays empty, and BuildFromAtlas
        // skips it.
        if (c == ' ') continue;
        SurfacePtr s(TTF_RenderGlyph32_Blended(font, index, kWhite));
        if (!s) continue;
        // Glyphs 10 and 6 pixels wide start at 0 and 11, and the next one at 18.
        atlas.src[index] = {width, 0, s->w, s->h};
        width += s->w + 1;  // a gap so linear filtering never bleeds a neighbour in
        height = std::max(height, s->h);
        glyphs.emplace_back(c, std::move(s));
    }
    SurfacePtr sheet = ClearSurface(std::max(width, 1), height);
    if (!sheet) return nullptr;
    for (auto& [c, s] : glyphs) {
        SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
        // A copy, because SDL_BlitSurface writes the clipped rectangle back into dst.
        SDL_Rect dst = atlas.src[static_cast<unsigned char>(c)];
        SDL_BlitSurface(s.get(), nullptr, sheet.get(), &dst);
    }
    atlas.texture = TextureCache::Upload(renderer_, sheet.get());
    if (!atlas.texture) return nullptr;
    atlas.lastUsed = frame_;
    return &atlases_.emplace(std::move(key), atlas).first->second;
}

// Emits one quad per visible character and renders nothing. Text of spaces alone has no quads and
// returns false.
bool TextRenderer::BuildFromAtlas(const TextLayoutResult& layout, Atlas& atlas, PreparedText& out) {
    out.texture = atlas.texture;
    out.width = static_cast<int>(std::ceil(layout.width));
    out.height = static_cast<int>(std::ceil(layout.height));
    auto place = [&](char c, float x, float y) {
        const SDL_Rect& src = atlas.src[static_cast<unsigned char>(c)];
        if (src.w <= 0) return;
        out.glyphs.push_back(
            {src, {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), src.w, src.h}});
    };
    for (auto& line : layout.lines)
        for (auto& run : line.runs) {
            float pen = line.x + run.x;
            if (run.digit) {
                char c = run.utf8[0];
                // Centres the digit by its advance: one that advances 8 in a slot of 12 is moved 2
                // pixels right.
                place(c, pen + (run.width - atlas.advance[static_cast<unsigned char>(c)]) / 2, line.y);
                continue;
            }
            // Atlas text is plain ASCII, so one byte is one character.
            for (char c : run.utf8) {
                place(c, pen, line.y);
                pen += atlas.advance[static_cast<unsigned char>(c)];
            }
        }
    return out.width > 0 && out.height > 0 && !out.glyphs.empty();
}

bool TextRenderer::RenderLabel(const TextLayoutResult& layout, const FontLibrary::Face& face,
                               PreparedText& out) {
    int w = static_cast<int>(std::ceil(layout.width)), h = static_cast<int>(std::ceil(layout.height));
    if (w <= 0 || h <= 0) return false;
    constexpr int kMaxSide = 8192;
    // The failure is cached by Prepare, so the warning does not come back every frame.
    if (w > kMaxSide || h > kMaxSide) {
        spdlog::warn("label of {}x{} pixels is too large to draw", w, h);
        return false;
    }
    TTF_Font* font = fonts_.Open(face, layout.pixelSize);
    if (!font) return false;
    SurfacePtr block = ClearSurface(w, h);
    if (!block) return false;
    for (auto& line : layout.lines)
        for (auto& run : line.runs) {
            if (run.utf8.empty()) continue;
            SurfacePtr s(
                run.digit ? TTF_RenderGlyph32_Blended(font, static_cast<unsigned char>(run.utf8[0]), kWhite)
                          : TTF_RenderUTF8_Blended(font, run.utf8.c_str(), kWhite));
            // A run that fails to render is left out, and the rest of the label is still drawn.
            if (!s) continue;
            // Digits are centred by the width of the rendered surface, while other runs start at
            // their laid-out position.
            float x = line.x + run.x + (run.digit ? (run.width - static_cast<float>(s->w)) / 2 : 0.0f);
            SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(line.y)), s->w, s->h};
            SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(s.get(), nullptr, block.get(), &dst);
        }
    out.texture = TextureCache::Upload(renderer_, block.get());
    if (!out.texture) return false;
    out.width = w;
    out.height = h;
    // The whole block is one quad, so drawing code can treat both kinds of label alike.
    out.glyphs = {{{0, 0, w, h}, {0, 0, w, h}}};
    ++rendered_;
    return true;
}

// Atlas textures are shared between labels, so just a label's own texture is destroyed here.
void TextRenderer::Drop(const Label& label) {
    if (label.ownsTexture && label.prepared.texture) SDL_DestroyTexture(label.prepared.texture);
}

void TextRenderer::EndFrame() {
    // Labels go first: an atlas outlives every label drawn from it, so none is left pointing at it.
    std::erase_if(labels_, [this](auto& kv) {
        // A label last used in frame 10 survives the end of frame 100 and goes at the end of frame
        // 101.
        if (frame_ - kv.second.lastUsed <= kLabelIdleFrames) return false;
        Drop(kv.second);
        return true;
    });
    if (labels_.size() > kMaxLabels) {
        std::vector<std::pair<uint64_t, const LabelKey*>> byAge;
        // Labels used in this frame are exempt, so the count may stay above kMaxLabels when a
        // single frame needs more.
        for (auto& [key, label] : labels_)
            if (label.lastUsed != frame_) byAge.emplace_back(label.lastUsed, &key);
        std::sort(byAge.begin(), byAge.end(), [](auto& a, auto& b) { return a.first < b.first; });
        size_t excess = labels_.size() - kMaxLabels;
        // Copies the keys, since the pointers in byAge lead into map nodes that are about to be
        // erased.
        std::vector<LabelKey> victims;
        for (size_t i = 0; i < excess && i < byAge.size(); ++i) victims.push_back(*byAge[i].second);
        for (auto& k : victims) {
            auto it = labels_.find(k);
            Drop(it->second);
            labels_.erase(it);
        }
    }
    std::erase_if(atlases_, [this](auto& kv) {
        if (frame_ - kv.second.lastUsed <= kAtlasIdleFrames) return false;
        SDL_DestroyTexture(kv.second.texture);
        return true;
    });
    // Advances last, so that stamps made during this frame still equal frame_ in the checks above.
    ++frame_;
}

// Invalidates every pointer handed out by Prepare. The frame number and the render count carry on.
void TextRenderer::Clear() {
    for (auto& [key, label] : labels_) Drop(label);
    labels_.clear();
    for (auto& [key, atlas] : atlases_) SDL_DestroyTexture(atlas.texture);
    atlases_.clear();
}

}  // namespace tf
