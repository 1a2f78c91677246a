#pragma once
#include <memory>
#include <string>

#include "engine/util/Math.h"

struct SDL_Renderer;

namespace tf {

class Context;
class FontLibrary;
class SceneRenderer;

// Draws the Context's scenes with a SceneRenderer, and writes screenshots offscreen.
class Presenter {
public:
    // `renderer` may be null: then only screenshots are drawn (headless runs).
    Presenter(Context& ctx, SDL_Renderer* renderer);
    ~Presenter();
    // Draws the frame; false when nothing changed since the last drawn frame (so nothing was drawn).
    bool Draw(bool force = false);
    bool Screenshot(const std::string& pngPath);
    SceneRenderer& Scene() { return *scene_; }
    // Background behind everything (the theme's).
    Color clearColor = Color::Hex("#EEF1F6");

private:
    Context& ctx_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SceneRenderer> scene_;
    uint64_t lastSignature_ = 0;
    bool drawnOnce_ = false;
};

}  // namespace tf
