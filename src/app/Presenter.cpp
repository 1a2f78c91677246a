#include "app/Presenter.h"

#include "engine/Context.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SceneRenderer.h"

namespace tf {

Presenter::Presenter(Context& ctx, SDL_Renderer* renderer)
    : ctx_(ctx), fonts_(std::make_unique<FontLibrary>()) {
    fonts_->SetSearchRoots(ctx.resources.Roots());
    scene_ = std::make_unique<SceneRenderer>(renderer, ctx.sprites, *fonts_);
}

Presenter::~Presenter() = default;

bool Presenter::Draw(bool force) {
    auto roots = ctx_.scenes.Roots();
    clearColor = ctx_.canvas.background;
    uint64_t sig = scene_->ComputeSignature(roots, ctx_.canvas) ^ std::hash<std::string>{}(clearColor.ToHex());
    if (!force && drawnOnce_ && sig == lastSignature_) return false;
    scene_->Render(roots, ctx_.canvas, clearColor);
    lastSignature_ = sig;
    drawnOnce_ = true;
    return true;
}

bool Presenter::Screenshot(const std::string& pngPath) {
    clearColor = ctx_.canvas.background;
    return scene_->SaveScreenshot(ctx_.scenes.Roots(), ctx_.canvas, clearColor, pngPath);
}

}  // namespace tf
