/*
 * Draws catalog sprites at the requested pixel size and keeps the results as SDL textures. On a
 * miss, Get runs the sprite's generator, gives transparent edge pixels a colour, uploads the image
 * and, for sliced sprites, notes which of the nine regions are one flat colour. EndFrame drops
 * textures that have been idle too long, then older ones while bytes_ exceeds the budget, and
 * advances the frame number used as a time stamp. The two Upload functions keep no state, and
 * TextRenderer uses the surface one for its own textures.
 */
#include "engine/render/TextureCache.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tf {

TextureCache::TextureCache(SDL_Renderer* renderer, const SpriteCatalog& catalog)
    : renderer_(renderer), catalog_(catalog) {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        // SDL reports 0 when the limit is unknown, in which case the default stays. The renderer's
        // limit can lower maxSide_ but not raise it.
        int limit = std::min(info.max_texture_width > 0 ? info.max_texture_width : maxSide_,
                             info.max_texture_height > 0 ? info.max_texture_height : maxSide_);
        maxSide_ = std::max(1, std::min(limit, maxSide_));
    }
}

// The textures belong to the renderer, so the cache has to be destroyed before it.
TextureCache::~TextureCache() {
    Clear();
}

// insert reports true just the first time a name is added, which limits this to one warning per
// sprite.
void TextureCache::WarnMissing(const std::string& sprite) {
    if (warned_.insert(sprite).second) spdlog::warn("sprite not found: {}", sprite);
}

const TextureCache::Entry* TextureCache::Get(const std::string& sprite, int pixelWidth, int pixelHeight) {
    // Clamping comes before the lookup, so a size of 0 shares the entry for 1 and oversized
    // requests share the one at the limit.
    Key key{sprite, std::clamp(pixelWidth, 1, maxSide_), std::clamp(pixelHeight, 1, maxSide_)};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // This exact size failed before; the generator is not run again until Clear.
    if (failed_.count(key)) return nullptr;
    const SpriteDef* def = catalog_.Find(sprite);
    // A missing sprite is not put in failed_, so each call asks the catalog again.
    if (!def || !def->draw) {
        WarnMissing(sprite);
        return nullptr;
    }
    PixelImage image;
    try {
        image = def->draw(key.width, key.height);
        ++rasterized_;
    } catch (const std::exception& e) {
        // warned_ holds names without sizes, so a sprite that fails at many sizes is logged once.
        if (warned_.insert(sprite).second) spdlog::warn("sprite {} failed to draw: {}", sprite, e.what());
        failed_.insert(std::move(key));
        return nullptr;
    }
    // Has to happen before the upload, since the texture is filled from this image.
    BleedIntoTransparent(image);
    SDL_Texture* texture = Upload(renderer_, image);
    if (!texture) {
        if (warned_.insert(sprite).second) spdlog::warn("sprite {} drew nothing usable", sprite);
        failed_.insert(std::move(key));
        return nullptr;
    }
    // A generator may answer with another size; the texture keeps what it drew.
    Entry entry{texture, image.width, image.height, frame_};
    if (def->Sliced()) FindPlainRegions(*def, image, entry);
    // Four bytes per pixel of the image actually drawn. Evict subtracts the same product from the
    // stored size, which keeps bytes_ balanced.
    bytes_ += static_cast<size_t>(image.width) * image.height * 4;
    return &entries_.emplace(std::move(key), entry).first->second;
}

// Computes the four column and four row edges of the nine slices in image pixels, scaling each
// axis on its own. A sprite 100 wide with borders of 20, drawn at 200, gets columns at 0, 40, 160
// and 200. The natural size must not be 0, as it is the divisor.
void TextureCache::SliceEdges(const SpriteDef& def, float W, float H, float us[4], float rows[4]) {
    float ux = W / def.width, uy = H / def.height;
    us[0] = 0;
    us[1] = def.borderL * ux;
    us[2] = W - def.borderR * ux;
    us[3] = W;
    rows[0] = 0;
    rows[1] = def.borderT * uy;
    rows[2] = H - def.borderB * uy;
    rows[3] = H;
    // Borders that meet (a pill of exactly twice its radius) leave no centre to stretch:
    // stretch a one-pixel strip at the seam instead of leaving a gap.
    if (us[2] - us[1] < 1) {
        // A pill 40 wide with borders of 20 has both inner edges at 20; they become 19.5 and 20.5.
        // Borders that overlap are pulled back to their midpoint in the same way.
        float mid = (us[1] + us[2]) / 2;
        us[1] = std::max(0.0f, mid - 0.5f);
        us[2] = std::min(W, mid + 0.5f);
    }
    if (rows[2] - rows[1] < 1) {
        float mid = (rows[1] + rows[2]) / 2;
        rows[2] = std::min(H, mid + 0.5f);
        rows[1] = std::max(0.0f, mid - 0.5f);
    }
}

// Sets bit r * 3 + c for each region whose pixels are all equal and stores that colour. The centre
// is bit 4 and the bottom right is bit 8.
void TextureCache::FindPlainRegions(const SpriteDef& def, const PixelImage& image, Entry& entry) {
    float us[4], rows[4];
    SliceEdges(def, static_cast<float>(image.width), static_cast<float>(image.height), us, rows);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Neighbouring regions round the same edge value, so they share a border without gap
            // or overlap.
            int x0 = static_cast<int>(std::lround(us[c])), x1 = static_cast<int>(std::lround(us[c + 1]));
            int y0 = static_cast<int>(std::lround(rows[r])), y1 = static_cast<int>(std::lround(rows[r + 1]));
            x0 = std::max(x0, 0);
            y0 = std::max(y0, 0);
            x1 = std::min(x1, image.width);
            y1 = std::min(y1, image.height);
            // A region with no pixels stays unmarked and has no colour.
            if (x1 <= x0 || y1 <= y0) continue;
            auto at = [&image](int x, int y) {
                const uint8_t* p = image.At(x, y);
                // Packs red into the low byte and alpha into the high one. Alpha is cast first
                // because shifting an int by 24 would reach the sign bit for values from 128 up.
                return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
            };
            uint32_t first = at(x0, y0);
            bool plain = true;
            for (int y = y0; y < y1 && plain; ++y)
                for (int x = x0; x < x1; ++x)
                    if (at(x, y) != first) {
                        plain = false;
                        break;
                    }
            if (!plain) continue;
            entry.plainRegions |= static_cast<uint16_t>(1u << (r * 3 + c));
            entry.regionColour[r * 3 + c] = first;
        }
}

// Returns the sprite's colour if it draws one flat colour, otherwise nothing. Either answer is
// cached by name until Clear, so the test drawings are made once.
std::optional<Color> TextureCache::PlainColour(const std::string& sprite) {
    if (auto it = plain_.find(sprite); it != plain_.end()) return it->second;
    std::optional<Color> found;
    const SpriteDef* def = catalog_.Find(sprite);
    // Two unrelated sizes, so a pattern finer than one of them cannot pass for a plain colour.
    auto uniform = [def](int w, int h, uint32_t& pixel) {
        PixelImage image;
        // A generator that throws counts as not plain.
        try {
            image = def->draw(w, h);
        } catch (const std::exception&) {
            return false;
        }
        if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
            return false;
        const uint8_t* p = image.rgba.data();
        uint32_t first = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
        for (size_t i = 4; i < image.rgba.size(); i += 4)
            if ((p[i] | p[i + 1] << 8 | p[i + 2] << 16 | static_cast<uint32_t>(p[i + 3]) << 24) != first)
                return false;
        pixel = first;
        return true;
    };
    uint32_t a = 0, b = 0;
    // The order matters: def is checked before uniform uses it. Opaque red packs to 0xFF0000FF and
    // is unpacked from the low byte up.
    if (def && def->draw && uniform(8, 8, a) && uniform(13, 21, b) && a == b)
        found = Color::Bytes(a & 0xFF, a >> 8 & 0xFF, a >> 16 & 0xFF, a >> 24);
    plain_.emplace(sprite, found);
    return found;
}

// Reads the size and texture before erase makes the iterator invalid.
void TextureCache::Evict(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
    bytes_ -= static_cast<size_t>(it->second.width) * it->second.height * 4;
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
}

void TextureCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Taken first because Evict erases the current element, while iterators to the others
        // remain valid.
        auto next = std::next(it);
        if (frame_ - it->second.lastUsed > kIdleFrames) Evict(it);
        it = next;
    }
    if (bytes_ > budgetBytes_) {
        std::vector<std::pair<uint64_t, Key>> byAge;
        // Textures used in this frame are spared, so the cache can stay over budget when one frame
        // needs that much. Keys are copied because Evict destroys the originals.
        for (auto& [key, entry] : entries_)
            if (entry.lastUsed != frame_) byAge.emplace_back(entry.lastUsed, key);
        std::sort(byAge.begin(), byAge.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [used, key] : byAge) {
            if (bytes_ <= budgetBytes_) break;
            Evict(entries_.find(key));
        }
    }
    ++frame_;
}

// Forgetting failures and plain colours makes sprites be tried again. warned_ is kept, so old
// warnings do not repeat.
void TextureCache::Clear() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
    entries_.clear();
    failed_.clear();
    plain_.clear();
    bytes_ = 0;
}

// Lists the sizes actually drawn, which may differ from those requested, in no particular order.
std::vector<TextureCache::KeyInfo> TextureCache::Keys() const {
    std::vector<KeyInfo> out;
    for (auto& [key, entry] : entries_) out.push_back({key.sprite, entry.width, entry.height});
    return out;
}

// Gives each fully transparent pixel the mean colour of its visible direct neighbours and leaves
// its alpha at 0. Linear filtering mixes in the colour of transparent pixels as well, so black
// ones would put a dark fringe around shapes. Between pure red and pure blue, the pixel becomes
// (127, 0, 127).
void TextureCache::BleedIntoTransparent(PixelImage& image) {
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) return;
    // Neighbours are read from an untouched copy; otherwise colours just filled in would spread
    // across the image in scan order.
    const std::vector<uint8_t> source = image.rgba;
    const int w = image.width, h = image.height;
    auto at = [&](int x, int y) { return &source[(static_cast<size_t>(y) * w + x) * 4]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (at(x, y)[3] != 0) continue;
            int sum[3] = {0, 0, 0}, n = 0;
            const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
                const uint8_t* q = at(nx[k], ny[k]);
                if (q[3] == 0) continue;
                for (int c = 0; c < 3; ++c) sum[c] += q[c];
                ++n;
            }
            // No visible neighbour means no edge here, so the pixel keeps its colour.
            if (n == 0) continue;
            uint8_t* p = image.At(x, y);
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(sum[c] / n);
        }
}

// Uploads tightly packed RGBA bytes. The buffer must hold exactly width * height * 4 bytes,
// because SDL reads it by these dimensions.
SDL_Texture* TextureCache::Upload(SDL_Renderer* renderer, const PixelImage& image) {
    if (!renderer || image.Empty() ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return nullptr;
    std::vector<uint32_t> argb(static_cast<size_t>(image.width) * image.height);
    if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                          image.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4) != 0)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture) {
        spdlog::warn("cannot create a {}x{} texture: {}", image.width, image.height, SDL_GetError());
        return nullptr;
    }
    // SDL copies the pixels, so the temporary buffer can go when the function returns.
    SDL_UpdateTexture(texture, nullptr, argb.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// The caller keeps ownership of the surface. One already in ARGB8888 is read directly, and others
// go through a converted copy.
SDL_Texture* TextureCache::Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface || surface->w <= 0 || surface->h <= 0) return nullptr;
    SDL_Surface* converted = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                 ? surface
                                 : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             converted->w, converted->h);
    if (texture) {
        SDL_LockSurface(converted);
        // Passes the surface's own pitch, since rows may be padded beyond width * 4.
        SDL_UpdateTexture(texture, nullptr, converted->pixels, converted->pitch);
        SDL_UnlockSurface(converted);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        spdlog::warn("cannot create a {}x{} texture: {}", converted->w, converted->h, SDL_GetError());
    }
    // Frees just the copy made here, including when no texture could be created.
    if (converted != surface) SDL_FreeSurface(converted);
    return texture;
}

}  // namespace tf
