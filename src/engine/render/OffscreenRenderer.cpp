/*
 * Draws node trees into an in-memory ARGB surface and hands the pixels out as an RGBA image or a
 * PNG file. Each render call first settles a View, which gives the scale and the pixel size; Draw
 * then makes sure the surface is large enough and renders into its top-left corner, and Read or
 * WritePng takes just that corner out. Surface, renderer and scene are set up and released as one
 * set. Read and WritePng rely on surface_ being there, so they run only after Draw has succeeded,
 * which the && chains see to.
 */
#include "engine/render/OffscreenRenderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/render/PngFile.h"

namespace tf {

OffscreenRenderer::OffscreenRenderer(const SpriteCatalog& catalog, FontLibrary& fonts)
    : catalog_(catalog), fonts_(fonts) {}

OffscreenRenderer::~OffscreenRenderer() {
    Release();
}

// Goes from the dependent to what it depends on: the scene was built on renderer_, and the
// software renderer draws into surface_. The pointers are nulled so that a second call, or Ensure
// after it, starts from nothing.
void OffscreenRenderer::Release() {
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

bool OffscreenRenderer::Ensure(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        spdlog::warn("offscreen picture of {}x{} pixels refused", width, height);
        return false;
    }
    if (surface_ && surface_->w >= width && surface_->h >= height) return true;
    // Grows each side on its own, so pictures of alternating shapes do not cause a rebuild every
    // time: 800x600 followed by a request for 400x900 becomes 800x900, which then holds both.
    int w = std::max(width, surface_ ? surface_->w : 0), h = std::max(height, surface_ ? surface_->h : 0);
    Release();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!surface_ || !renderer_) {
        spdlog::error("cannot set up offscreen rendering: {}", SDL_GetError());
        // Drops a half-made set. The early return above tests only surface_, so a surface left
        // without its renderer would pass for ready.
        Release();
        return false;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_, catalog_, fonts_);
    return true;
}

bool OffscreenRenderer::Draw(const std::vector<Node*>& roots, const SceneRenderer::View& view,
                             Color clearColor) {
    if (!Ensure(view.width, view.height)) return false;
    scene_->RenderView(roots, view, clearColor);
    // SDL may still hold draw commands in a batch; they must reach the surface before its pixels
    // are read directly.
    SDL_RenderFlush(renderer_);
    return true;
}

bool OffscreenRenderer::Read(int width, int height, PixelImage& out) const {
    out = PixelImage(width, height);
    // The source steps by the surface's own pitch, as the surface can be wider than the picture,
    // while the output rows are packed at width * 4 bytes. RGBA32 means R, G, B, A in memory order
    // on either endianness.
    return SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, surface_->pixels, surface_->pitch,
                             SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width * 4) == 0;
}

bool OffscreenRenderer::WritePng(int width, int height, const std::string& pngPath) const {
    // A view of the top-left corner the picture was drawn in; the surface may be larger.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(surface_->pixels, width, height, 32,
                                                           surface_->pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!view) return false;
    std::string error;
    bool ok = PngFile::Save(view, pngPath, error);
    if (!ok) spdlog::warn("cannot write screenshot {}: {}", pngPath, error);
    // Frees only the view's header; the pixels still belong to surface_.
    SDL_FreeSurface(view);
    return ok;
}

bool OffscreenRenderer::RenderToImage(const std::vector<Node*>& roots, const Canvas& canvas, Color clearColor,
                                      PixelImage& out) {
    auto view = SceneRenderer::View::Of(canvas);
    return Draw(roots, view, clearColor) && Read(view.width, view.height, out);
}

bool OffscreenRenderer::SaveScreenshot(const std::vector<Node*>& roots, const Canvas& canvas,
                                       Color clearColor, const std::string& pngPath) {
    auto view = SceneRenderer::View::Of(canvas);
    return Draw(roots, view, clearColor) && WritePng(view.width, view.height, pngPath);
}

namespace {

bool NodeView(Node* node, const Canvas& canvas, SceneRenderer::View& view) {
    if (!node) return false;
    Rect r = node->CanvasRect();
    // Rounds up so that a partly covered last pixel is kept, less a small tolerance for float
    // noise: 100.0005 gives 100 pixels, not 101.
    float w = std::ceil(r.w * canvas.scale - 1e-3f), h = std::ceil(r.h * canvas.scale - 1e-3f);
    // The negated comparisons also catch NaN, which would pass a plain w < 1 test.
    if (!(w >= 1) || !(h >= 1) || !std::isfinite(w) || !std::isfinite(h)) {
        spdlog::warn("capture of {} skipped: its rect is empty", node->Name());
        return false;
    }
    // Capped at a million to keep the casts within int; Ensure then refuses such a size, as it is
    // far above kMaxSide.
    view = {canvas.scale, static_cast<int>(std::min(w, 1e6f)), static_cast<int>(std::min(h, 1e6f)),
            r.Center()};
    return true;
}

}  // namespace

bool OffscreenRenderer::CaptureNode(Node* node, const Canvas& canvas, Color clearColor, PixelImage& out) {
    SceneRenderer::View view;
    return NodeView(node, canvas, view) && Draw({node}, view, clearColor) &&
           Read(view.width, view.height, out);
}

bool OffscreenRenderer::CaptureNode(Node* node, const Canvas& canvas, Color clearColor,
                                    const std::string& pngPath) {
    SceneRenderer::View view;
    return NodeView(node, canvas, view) && Draw({node}, view, clearColor) &&
           WritePng(view.width, view.height, pngPath);
}

bool OffscreenRenderer::SavePng(const PixelImage& image, const std::string& pngPath) {
    // SDL will read height rows of width * 4 bytes straight from the vector, so its size has to
    // match the stated dimensions exactly.
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return false;
    // The surface borrows the image's pixels without copying them; the const_cast is there because
    // SDL takes a plain void pointer, and saving only reads.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    std::string error;
    bool ok = PngFile::Save(s, pngPath, error);
    if (!ok) spdlog::warn("cannot write {}: {}", pngPath, error);
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace tf
