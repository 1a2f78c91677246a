#pragma once

struct SDL_Window;

namespace tf {

class SpriteCatalog;

// Gives the window the application icon drawn by the game's art (an installed desktop file shows the
// same picture from the hicolor theme); quiet when the art has none.
void SetWindowIcon(SDL_Window* window, const SpriteCatalog& sprites);

}  // namespace tf
