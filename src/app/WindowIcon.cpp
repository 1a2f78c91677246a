/*
 * Draws the "app_icon" sprite into a pixel image and hands it to SDL as the window's icon.
 */
#include "app/WindowIcon.h"

#include <SDL.h>

#include <cstring>

#include "engine/render/SpriteCatalog.h"

namespace tf {

void SetWindowIcon(SDL_Window* window, const SpriteCatalog& sprites) {
    const SpriteDef* icon = sprites.Find("app_icon");
    if (!window || !icon) return;
    // Window managers scale it down for title bars and task switchers.
    constexpr int kSize = 128;
    PixelImage image = icon->draw(kSize, kSize);
    // RGBA32 means the bytes R, G, B, A in memory on any machine.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    // Copied row by row, since a surface's pitch may exceed width * 4.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, image.At(0, y),
                    static_cast<size_t>(image.width) * 4);
    SDL_SetWindowIcon(window, surface);
    // SDL keeps its own copy of the icon.
    SDL_FreeSurface(surface);
}

}  // namespace tf
