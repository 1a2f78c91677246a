#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/util/Math.h"

namespace tf {

class Context;
class FontLibrary;
class SceneRenderer;

// Draws the Context's scenes with a SceneRenderer, and writes screenshots offscreen.
class Presenter {
  public:
    // `renderer` may be null: then frames are drawn only into memory, once asked to (headless).
    Presenter(Context& ctx, SDL_Renderer* renderer);
    ~Presenter();
    // Draws what changed since the last drawn frame; false when nothing did (nothing was drawn).
    // `full` redraws everything (the window was exposed or its contents lost).
    bool Draw(bool full = false);
    // Headless: draws the frame into a memory surface of the canvas's size with the software
    // renderer, as a window would; false when nothing changed.
    bool DrawOffscreen();
    // The rectangles the last Draw drew, in target pixels.
    const std::vector<SDL_Rect>& Damage() const;
    bool FullFrame() const;
    // Off (accelerated renderers, whose back buffer is undefined after a present): any change
    // redraws the whole frame.
    void SetPartialRedraw(bool partial);
    bool Screenshot(const std::string& pngPath);
    SceneRenderer& Scene() { return *scene_; }
    SDL_Surface* OffscreenSurface() const { return surface_; }
    // Headless check of damage-only drawing: after each DrawOffscreen the same frame is also drawn
    // whole into a second surface, and the two are compared pixel for pixel.
    struct Verification {
        uint64_t frames = 0, mismatches = 0;
        std::string first;  // where the first mismatch was seen
    };
    void SetVerify(bool on) { verify_ = on; }
    const Verification& Verified() const { return verified_; }
    // Background behind everything (the theme's).
    Color clearColor = Color::Hex("#EEF1F6");

  private:
    void ReleaseOffscreen();
    void Verify();

    Context& ctx_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SceneRenderer> scene_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* ownRenderer_ = nullptr;
    bool partial_ = true;
    bool verify_ = false;
    Verification verified_;
    std::unique_ptr<SceneRenderer> reference_;
    SDL_Surface* referenceSurface_ = nullptr;
    SDL_Renderer* referenceRenderer_ = nullptr;
};

}  // namespace tf
