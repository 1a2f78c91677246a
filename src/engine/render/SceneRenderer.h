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
//
// Each frame is first resolved into a list of draw calls; comparing it with the previous frame's
// list gives the damaged area (old and new bounds of whatever changed, moved in draw order, came or
// went), and only that is redrawn, clipped. With the software renderer a stretched, turned or
// rotated draw is never cut by a damage rectangle (which grows to hold it): SDL's clipped stretch
// samples from where the clip starts and may drop a row. So a damage-only frame is
// pixel-identical to a full redraw.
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
    // Redraws only what changed since this renderer's last frame (the target must still hold that
    // frame) and returns the rectangles drawn, in target pixels: empty when nothing changed, the
    // whole target after a size, scale or clear-colour change, a cache reset or with `full`.
    const std::vector<SDL_Rect>& RenderDamage(const std::vector<Node*>& roots, const View& view,
                                              Color clearColor, bool full = false);
    // Whether the last RenderDamage redrew the whole target, and what it drew.
    bool LastWasFull() const { return lastFull_; }
    const std::vector<SDL_Rect>& LastDamage() const { return damage_; }
    // Off: any change redraws the whole target (for back buffers that do not keep the last frame).
    void SetPartialRedraw(bool partial) { partial_ = partial; }
    // Forgets the last frame, so the next RenderDamage redraws everything (the target was lost).
    void Invalidate() { haveLast_ = false; }
    static constexpr int kTile = 32;  // damage is gathered in tiles of this many pixels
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
    // One resolved draw call, with the target pixels it may touch.
    struct Op {
        enum class Kind : uint8_t { Fill, Copy, CopyEx, Geometry };
        Kind kind = Kind::Fill;
        bool stretched = false;  // scaled, turned or a triangle fill: clip-sensitive in software
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color color{255, 255, 255, 255};
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        float angle = 0;
        SDL_FPoint center{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        int vertex = 0;  // Geometry: the first of its four vertices
        SDL_Rect bounds{};
        bool clipped = false;  // cut to `clip` (a clipping ancestor), target pixels
        SDL_Rect clip{};
    };
    // What one component drew this frame: compared by key with the last frame's.
    struct Item {
        uint64_t key = 0, hash = 0;
        SDL_Rect bounds{};
    };

    void Build(const std::vector<Node*>& roots, const View& view);
    void EndItem(uint64_t key, uint64_t paramHash, size_t firstOp);
    void Diff();
    void MarkDamage(const SDL_Rect& r);
    void CollectDamage();
    void ContainStretches();
    void Execute(const std::vector<SDL_Rect>& rects, Color clearColor);
    void Issue(const Op& op);
    void Finish(const View& view, Color clearColor, bool full);
    void PushOp(Op op);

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
                    bool exact, const TextureCache::Entry* entry = nullptr);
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
    std::vector<Op> ops_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<Item> items_, lastItems_;
    std::vector<uint8_t> tiles_;
    int tilesX_ = 0, tilesY_ = 0;
    std::vector<SDL_Rect> damage_;
    View lastView_;
    Color lastClear_;
    bool haveLast_ = false, lastFull_ = false;
    bool containStretches_ = false;
    bool partial_ = true;
    std::unique_ptr<OffscreenRenderer> offscreen_;
};

}  // namespace tf
