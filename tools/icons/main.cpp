// Draws the application icon with the game's own art code into a hicolor icon theme tree:
// OUT/hicolor/<N>x<N>/apps/tenfold.png for every size desktops ask for.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/render/SpriteCatalog.h"
#include "present/GameArt.h"

namespace {

bool SavePng(const tf::PixelImage& img, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.width, img.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // The surface's pitch may be larger than width * 4, so each row is placed by pitch instead of
    // copying the image as one block.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, img.At(0, y), static_cast<size_t>(img.width) * 4);
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage, while 1 means that the sprite is absent or a file could not
    // be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: tenfold_icons OUTPUT_FOLDER\n");
        return 2;
    }
    tf::SpriteCatalog catalog;
    tf::RegisterGameArt(catalog);
    const tf::SpriteDef* icon = catalog.Find("app_icon");
    if (!icon) {
        std::fprintf(stderr, "tenfold_icons: the art has no app_icon sprite\n");
        return 1;
    }
    namespace fs = std::filesystem;
    // The sprite is drawn afresh at each size, not scaled from one bitmap. The first failed save
    // ends the run and leaves the smaller icons already written in place.
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        fs::path folder = fs::path(argv[1]) / "hicolor" / name / "apps";
        std::error_code ec;
        // With an error code argument this call reports failure without throwing. A folder that
        // could not be made then shows up as a failed save just below.
        fs::create_directories(folder, ec);
        if (!SavePng(icon->draw(size, size), (folder / "tenfold.png").string())) {
            std::fprintf(stderr, "tenfold_icons: cannot write %s: %s\n", (folder / "tenfold.png").c_str(),
                         SDL_GetError());
            return 1;
        }
    }
    return 0;
}
