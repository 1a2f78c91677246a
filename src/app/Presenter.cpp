/*
 * Draws the Context's scenes through a SceneRenderer, either on a renderer handed in or on a
 * software renderer over a memory surface. DrawOffscreen() first makes the surface match the
 * canvas size, then calls Draw(), and with verification on compares the result with a full redraw.
 * Both SceneRenderers share one font library, and each must go before the SDL renderer it draws
 * with.
 */
#include "app/Presenter.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SceneRenderer.h"

namespace tf {

Presenter::Presenter(Context& ctx, SDL_Renderer* renderer)
    : ctx_(ctx), fonts_(std::make_unique<FontLibrary>()) {
    fonts_->SetSearchRoots(ctx.resources.Roots());
    scene_ = std::make_unique<SceneRenderer>(renderer, ctx.sprites, *fonts_);
}

Presenter::~Presenter() {
    // The scene renderer may be using ownRenderer_, which ReleaseOffscreen() destroys, so it goes
    // first.
    scene_.reset();
    ReleaseOffscreen();
}

// Frees from the user down to the used: SceneRenderer, SDL renderer, then the surface it draws
// into. The pointers are nulled because DrawOffscreen() calls this on a size change and then
// builds anew.
void Presenter::ReleaseOffscreen() {
    reference_.reset();
    if (referenceRenderer_) SDL_DestroyRenderer(referenceRenderer_);
    if (referenceSurface_) SDL_FreeSurface(referenceSurface_);
    referenceRenderer_ = nullptr;
    referenceSurface_ = nullptr;
    if (ownRenderer_) SDL_DestroyRenderer(ownRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    ownRenderer_ = nullptr;
    surface_ = nullptr;
}

void Presenter::Verify() {
    int w = surface_->w, h = surface_->h;
    // Made at the first check and kept. A size change drops it in ReleaseOffscreen(), so both
    // surfaces have the same size.
    if (!reference_) {
        referenceSurface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (referenceSurface_) referenceRenderer_ = SDL_CreateSoftwareRenderer(referenceSurface_);
        if (!referenceRenderer_) return;
        reference_ = std::make_unique<SceneRenderer>(referenceRenderer_, ctx_.sprites, *fonts_);
    }
    reference_->RenderView(ctx_.scenes.Roots(), SceneRenderer::View::Of(ctx_.canvas), clearColor);
    SDL_RenderFlush(referenceRenderer_);
    ++verified_.frames;
    for (int y = 0; y < h; ++y) {
        // The pitch is in bytes and may exceed the row's pixels, so it is divided by 4 to step a
        // uint32_t pointer: a pitch of 2880 moves 720 pixels per row.
        auto* a =
            static_cast<const uint32_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch / 4;
        auto* b = static_cast<const uint32_t*>(referenceSurface_->pixels) +
                  static_cast<size_t>(y) * referenceSurface_->pitch / 4;
        for (int x = 0; x < w; ++x) {
            if (a[x] == b[x]) continue;
            // The first differing pixel ends the comparison, so mismatches counts frames and not
            // pixels. Only the first bad frame is described and logged.
            if (verified_.mismatches++ == 0) {
                verified_.first = "frame " + std::to_string(ctx_.clock.frame) + " at " + std::to_string(x) +
                                  "," + std::to_string(y) + " (" + std::to_string(w) + "x" +
                                  std::to_string(h) + ")";
                spdlog::warn("damage-only frame differs from a full redraw: {}", verified_.first);
            }
            return;
        }
    }
}

bool Presenter::Draw(bool full) {
    // The canvas background belongs to no node, so no damage reports its change: redraw it all.
    if (!(clearColor == ctx_.canvas.background)) {
        clearColor = ctx_.canvas.background;
        full = true;
    }
    auto view = SceneRenderer::View::Of(ctx_.canvas);
    // An empty damage list means nothing was drawn, which callers get as false.
    return !scene_->RenderDamage(ctx_.scenes.Roots(), view, clearColor, full).empty();
}

bool Presenter::DrawOffscreen() {
    int w = ctx_.canvas.pixelWidth, h = ctx_.canvas.pixelHeight;
    if (!surface_ || surface_->w != w || surface_->h != h) {
        scene_.reset();
        ReleaseOffscreen();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) ownRenderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!ownRenderer_) spdlog::error("cannot draw frames offscreen: {}", SDL_GetError());
        scene_ = std::make_unique<SceneRenderer>(ownRenderer_, ctx_.sprites, *fonts_);
        // The setting belongs to the SceneRenderer just replaced, so the remembered value is
        // applied to the new one.
        scene_->SetPartialRedraw(partial_);
        if (!ownRenderer_) return false;
    }
    bool drew = Draw();
    // SDL may batch draw calls, so they are flushed before anyone reads the surface's pixels.
    if (drew) SDL_RenderFlush(ownRenderer_);
    // Runs even when nothing was drawn, which also catches a change that reported no damage.
    if (verify_) Verify();
    return drew;
}

const std::vector<SDL_Rect>& Presenter::Damage() const {
    return scene_->LastDamage();
}

bool Presenter::FullFrame() const {
    return scene_->LastWasFull();
}

void Presenter::SetPartialRedraw(bool partial) {
    partial_ = partial;
    scene_->SetPartialRedraw(partial);
}

bool Presenter::Screenshot(const std::string& pngPath) {
    clearColor = ctx_.canvas.background;
    return scene_->SaveScreenshot(ctx_.scenes.Roots(), ctx_.canvas, clearColor, pngPath);
}

}  // namespace tf
