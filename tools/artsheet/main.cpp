// Writes a contact sheet of every procedural sprite to a PNG, to review the art at a given scale.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/Raster.h"
#include "engine/render/SpriteCatalog.h"
#include "present/GameArt.h"

namespace {

using tf::PixelImage;

struct Tile {
    std::string name;
    PixelImage image;
    PixelImage label;
};

// Copies the surface into a PixelImage and leaves the surface itself to the caller, who still has
// to free it. A null surface or a failed conversion gives a default-constructed image, so a label
// that could not be rendered needs no special case in DrawTiles.
PixelImage FromSurface(SDL_Surface* surface) {
    PixelImage img;
    if (!surface) return img;
    // RGBA32 names the byte order in memory, R, G, B, A on every platform, which is what lets
    // whole rows be copied as raw bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return img;
    img = PixelImage(rgba->w, rgba->h);
    // Rows are copied one at a time because SDL may pad them: pitch is the distance in bytes
    // between row starts and can exceed width * 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(img.At(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return img;
}

bool SavePng(const PixelImage& img, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.width, img.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < img.height; ++y) {
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, img.At(0, y),
                    static_cast<size_t>(img.width) * 4);
    }
    // IMG_SavePNG returns 0 on success. A false result from SavePng can thus mean either that the
    // surface was not created or that the file was not written.
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Goes through a temporary block because Clear fills a whole image; Over then places the block at
// (x0, y0).
void FillRect(PixelImage& img, int x0, int y0, int w, int h, tf::Color c) {
    PixelImage block(w, h);
    tf::Raster(block).Clear(c);
    tf::Raster::Over(img, block, x0, y0);
}

struct Options {
    std::string out;
    float scale = 1;
    std::vector<std::string> prefixes;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    int width = 1400;
    bool verbose = false;
};

// An empty prefix list selects every sprite. Passing 0 to rfind limits the match to the start of
// the name, so a prefix found further inside does not count.
bool Wanted(const Options& o, const std::string& name) {
    return o.prefixes.empty() || std::any_of(o.prefixes.begin(), o.prefixes.end(),
                                             [&](const std::string& p) { return name.rfind(p, 0) == 0; });
}

std::vector<Tile> DrawTiles(const Options& o, TTF_Font* ttf) {
    tf::SpriteCatalog catalog;
    tf::RegisterGameArt(catalog);
    std::vector<Tile> tiles;
    double drawMs = 0;
    for (const std::string& name : catalog.Names()) {
        if (!Wanted(o, name)) continue;
        const tf::SpriteDef* def = catalog.Find(name);
        // Sizes round to the nearest pixel but never below 1: a sprite 8 units wide at scale 0.05
        // comes to 0.4, rounds to 0 and is drawn 1 pixel wide.
        int pw = std::max(1, static_cast<int>(std::lround(def->width * o.scale)));
        int ph = std::max(1, static_cast<int>(std::lround(def->height * o.scale)));
        // The clock stops before the label is rendered, so the logged times leave text out.
        auto t0 = std::chrono::steady_clock::now();
        Tile tile{name, def->draw(pw, ph), {}};
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        drawMs += ms;
        if (o.verbose) spdlog::info("artsheet: {} {} x {} in {:.3f} ms", name, pw, ph, ms);
        if (ttf) {
            SDL_Surface* text = TTF_RenderUTF8_Blended(ttf, name.c_str(), SDL_Color{230, 234, 242, 255});
            tile.label = FromSurface(text);
            SDL_FreeSurface(text);
        }
        tiles.push_back(std::move(tile));
    }
    spdlog::info("artsheet: drew {} sprites at scale {} in {:.2f} ms", tiles.size(), o.scale, drawMs);
    return tiles;
}

// Rows of tiles, left to right, each sprite over a checker that shows its transparent parts.
PixelImage Compose(const std::vector<Tile>& tiles, int width) {
    const int pad = 10;
    int x = pad, y = pad, rowH = 0, sheetH = 0;
    std::vector<std::pair<int, int>> spots;
    for (const Tile& t : tiles) {
        // Each tile has pad on both sides, and pad above the image, between image and label, and
        // below the label, hence 2 * pad across and 3 * pad down.
        int w = std::max(t.image.width, t.label.width) + 2 * pad;
        int h = t.image.height + t.label.height + 3 * pad;
        // The x > pad test keeps a tile wider than the sheet from wrapping again at the start of a
        // row. With width 1400 and sprites 100 wide, w is 120, so eleven tiles fit and the twelfth
        // wraps, since 1330 + 120 exceeds 1400.
        if (x + w > width && x > pad) {
            x = pad;
            y += rowH;
            rowH = 0;
        }
        spots.emplace_back(x, y);
        x += w;
        rowH = std::max(rowH, h);
        sheetH = y + rowH;
    }
    // Positions are settled in a first pass because the image needs its final height before
    // anything can be drawn on it.
    PixelImage sheet(width, sheetH + pad);
    tf::Raster(sheet).Clear(tf::Color::Bytes(0x5A, 0x62, 0x75));
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        auto [tx, ty] = spots[i];
        // The checker restarts at each sprite's corner and its last squares are clipped to the
        // sprite: a width of 20 gives squares 8, 8 and 4 wide.
        for (int cy = 0; cy < t.image.height; cy += 8) {
            for (int cx = 0; cx < t.image.width; cx += 8) {
                bool dark = ((cx / 8) + (cy / 8)) % 2 == 0;
                FillRect(sheet, tx + pad + cx, ty + pad + cy, std::min(8, t.image.width - cx),
                         std::min(8, t.image.height - cy),
                         dark ? tf::Color::Bytes(0x6A, 0x72, 0x86) : tf::Color::Bytes(0x74, 0x7C, 0x90));
            }
        }
        tf::Raster::Over(sheet, t.image, tx + pad, ty + pad);
        tf::Raster::Over(sheet, t.label, tx + pad, ty + 2 * pad + t.image.height);
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws every procedural sprite into one PNG contact sheet."};
    Options o;
    app.add_option("output", o.out, "PNG file to write")->required();
    app.add_option("-s,--scale", o.scale, "Pixels per canvas unit")->check(CLI::Range(0.05f, 16.0f));
    app.add_option("-p,--prefix", o.prefixes, "Only sprites whose name starts with one of these");
    app.add_option("-w,--width", o.width, "Sheet width in pixels")->check(CLI::Range(200, 20000));
    app.add_option("--font", o.font, "Font for the labels; labels are left out if it cannot be opened");
    app.add_flag("-v,--verbose", o.verbose, "Log the time each sprite takes to draw");
    CLI11_PARSE(app, argc, argv);

    if (TTF_Init() != 0) spdlog::warn("artsheet: no fonts ({})", TTF_GetError());
    TTF_Font* ttf = TTF_OpenFont(o.font.c_str(), 12);
    if (!ttf) spdlog::warn("artsheet: labels left out, cannot open {}", o.font);
    // Tiles hold finished pixels, so the font is needed only until DrawTiles returns. It must be
    // closed before TTF_Quit shuts the library down.
    PixelImage sheet = Compose(DrawTiles(o, ttf), o.width);
    if (ttf) TTF_CloseFont(ttf);
    TTF_Quit();
    if (!SavePng(sheet, o.out)) {
        spdlog::error("artsheet: cannot write {}: {}", o.out, IMG_GetError());
        return 1;
    }
    spdlog::info("artsheet: wrote {} ({} x {})", o.out, sheet.width, sheet.height);
    return 0;
}
