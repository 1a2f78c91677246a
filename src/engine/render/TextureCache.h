#pragma once
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/util/Math.h"

namespace tf {

// Sprite textures rasterized by the catalogue's generators at the pixel size they are drawn at, so
// they stay crisp at any window scale. Textures idle for a while, or beyond the byte budget, are
// dropped; Clear() drops all of them (scale change, render target or device reset).
class TextureCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
        // Nine-slice sprites: which of the nine regions (rows from the top) are one colour, and
        // that colour as straight-alpha RGBA bytes; such a region is drawn as a fill.
        uint16_t plainRegions = 0;
        std::array<uint32_t, 9> regionColour{};
    };
    // Texel edges of a nine-slice sprite's regions in a W x H texture: columns left to right,
    // rows top to bottom. Borders that meet leave a one-texel strip at the seam.
    static void SliceEdges(const SpriteDef& def, float W, float H, float us[4], float rows[4]);
    struct KeyInfo {
        std::string sprite;
        int width, height;
    };

    TextureCache(SDL_Renderer* renderer, const SpriteCatalog& catalog);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const SpriteDef* Find(const std::string& sprite) const { return catalog_.Find(sprite); }
    // The sprite at this pixel size (clamped to 1..MaxTextureSide()); nullptr when the sprite is
    // unknown or its generator draws nothing, logged once per name.
    const Entry* Get(const std::string& sprite, int pixelWidth, int pixelHeight);
    // Logs an unknown sprite name once.
    void WarnMissing(const std::string& sprite);
    // The colour of a sprite that is one plain colour at any size (a backdrop tinted by its image),
    // which is then drawn as a fill; nothing for everything else. Probed once per sprite name.
    std::optional<Color> PlainColour(const std::string& sprite);

    // Call once a frame after presenting: evicts what has been idle too long or is over budget.
    void EndFrame();
    void Clear();
    void SetBudgetBytes(size_t bytes) { budgetBytes_ = bytes; }

    size_t Count() const { return entries_.size(); }
    size_t Bytes() const { return bytes_; }
    // Generator runs since construction: what a test watches to see that textures are reused.
    size_t RasterizedCount() const { return rasterized_; }
    std::vector<KeyInfo> Keys() const;
    int MaxTextureSide() const { return maxSide_; }
    uint64_t Frame() const { return frame_; }

    // Straight-alpha RGBA pixels or any surface to a blended ARGB8888 texture (the software
    // renderer's own format, so blits take its fast path); nullptr on failure or empty input.
    static SDL_Texture* Upload(SDL_Renderer* renderer, const PixelImage& image);
    static SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface);
    // Gives fully transparent pixels next to drawn ones their neighbours' colour (alpha stays 0),
    // so filtering a scaled sprite does not pull black into its edges.
    static void BleedIntoTransparent(PixelImage& image);

    static constexpr uint64_t kIdleFrames = 300;

  private:
    struct Key {
        std::string sprite;
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<std::string>()(k.sprite) ^ (static_cast<size_t>(k.width) * 0x9E3779B1u) ^
                   (static_cast<size_t>(k.height) << 20);
        }
    };
    void Evict(std::unordered_map<Key, Entry, KeyHash>::iterator it);
    static void FindPlainRegions(const SpriteDef& def, const PixelImage& image, Entry& entry);

    SDL_Renderer* renderer_;
    const SpriteCatalog& catalog_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_set<std::string> warned_;
    std::unordered_map<std::string, std::optional<Color>> plain_;
    std::unordered_set<Key, KeyHash> failed_;  // sizes a generator could not draw, not retried
    size_t bytes_ = 0;
    size_t budgetBytes_ = size_t{128} << 20;
    size_t rasterized_ = 0;
    uint64_t frame_ = 1;
    int maxSide_ = 8192;
};

}  // namespace tf
