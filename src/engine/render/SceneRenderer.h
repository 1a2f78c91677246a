#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Particles.h"
#include "engine/scene/Text.h"

namespace tf {

class OffscreenRenderer;
namespace detail {
struct DrawVisit;
struct PixelXForm;
struct DrawPiece;
}  // namespace detail

// Draws node trees with an SDL renderer: each active node's Image, then Particles, then Text,
// children over parents and later siblings over earlier ones, alpha multiplied down the tree.
// Textures are made at the pixel size they are drawn at and cached.
class SceneRenderer {
  public:
    // Which part of the canvas lands on the target: `center` (canvas units) at the middle of a
    // width x height pixel target, `scale` pixels per canvas unit.
    struct View {
        float scale = 1;
        int width = 1, height = 1;
        Vec2 center{0, 0};
        static View Of(const Canvas& canvas) {
            return {canvas.scale, canvas.pixelWidth, canvas.pixelHeight, {0, 0}};
        }
    };
    struct FrameStats {
        int nodes = 0;    // active nodes visited
        int draws = 0;    // copy and fill calls issued
        int culled = 0;   // components skipped as off-target
        int missing = 0;  // images whose sprite could not be drawn
    };

    SceneRenderer(SDL_Renderer* renderer, const SpriteCatalog& catalog, FontLibrary& fonts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to `clearColor` and draws the roots in order. Does not present.
    void Render(const std::vector<Node*>& roots, const Canvas& canvas, Color clearColor);
    void RenderView(const std::vector<Node*>& roots, const View& view, Color clearColor);
    // A hash of everything Render would draw, computed without drawing: equal signatures mean
    // the frame would look the same, so the host may skip presenting it.
    uint64_t ComputeSignature(const std::vector<Node*>& roots, const Canvas& canvas) const;
    uint64_t ComputeSignature(const std::vector<Node*>& roots, const View& view) const;

    // Render-target and device resets lose texture contents: everything is rebuilt next frame.
    // Returns true when the event was one of those.
    bool HandleEvent(const SDL_Event& event);
    void ClearCaches();

    // Offscreen, with the software renderer: the same picture as the window shows. Set up on
    // first use.
    bool SaveScreenshot(const std::vector<Node*>& roots, const Canvas& canvas, Color clearColor,
                        const std::string& pngPath);
    bool Capture(const std::vector<Node*>& roots, const Canvas& canvas, Color clearColor, PixelImage& out);

    const FrameStats& LastFrame() const { return stats_; }
    TextureCache& Textures() { return textures_; }
    TextRenderer& Texts() { return texts_; }
    SDL_Renderer* Renderer() const { return renderer_; }

  private:
    using Visit = detail::DrawVisit;
    using XForm = detail::PixelXForm;
    using Piece = detail::DrawPiece;
    struct Memo {
        Vec2 value, chosen;
        uint64_t frame = 0;
    };

    void Draw(const Visit& v);
    // Cuts what follows to a canvas-space rect (nullptr: the whole target).
    void SetClip(const Rect* clip);
    void DrawImage(const Visit& v, const Image& image);
    void DrawParticles(const Visit& v, const Particles& particles);
    void DrawText(const Visit& v, const Text& text);
    void DrawTextBlock(const PreparedText& prepared, const Rect& block, const XForm& xf, float pixelsPerUnit,
                       Color color);
    void DrawSolid(const Rect& local, const XForm& xf, const Image& image, Color color);
    void DrawPieces(SDL_Texture* texture, std::span<const Piece> pieces, const XForm& xf, Color color,
                    bool exact);
    // While a size keeps changing (a tween), textures are made at coarse steps so an animation
    // does not rasterize every frame; once it holds still for a frame the exact size is used.
    Vec2 Settle(const void* key, Vec2 desired);

    SDL_Renderer* renderer_;
    const SpriteCatalog& catalog_;
    FontLibrary& fonts_;
    TextureCache textures_;
    TextRenderer texts_;
    View view_;
    float lastScale_ = 0;
    uint64_t frame_ = 1;
    FrameStats stats_;
    std::unordered_map<const void*, Memo> memo_;
    bool clipped_ = false;
    SDL_Rect clipRect_{0, 0, 0, 0};
    std::unique_ptr<OffscreenRenderer> offscreen_;
};

}  // namespace tf
