#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"

namespace tf {

// Renders scenes into memory with SDL's software renderer: screenshots and captures of a subtree.
// Needs no window or display. Nothing is set up until the first picture is asked for; the surface
// and its textures are then kept (and only grown) so later pictures are quick.
class OffscreenRenderer {
  public:
    OffscreenRenderer(const SpriteCatalog& catalog, FontLibrary& fonts);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // The whole canvas as the window shows it.
    bool RenderToImage(const std::vector<Node*>& roots, const Canvas& canvas, Color clearColor,
                       PixelImage& out);
    bool SaveScreenshot(const std::vector<Node*>& roots, const Canvas& canvas, Color clearColor,
                        const std::string& pngPath);
    // One subtree, cropped to the node's rect on the canvas (its axis-aligned bounds), at the
    // canvas's pixel scale.
    bool CaptureNode(Node* node, const Canvas& canvas, Color clearColor, PixelImage& out);
    bool CaptureNode(Node* node, const Canvas& canvas, Color clearColor, const std::string& pngPath);

    static bool SavePng(const PixelImage& image, const std::string& pngPath);
    // nullptr until the first picture.
    SceneRenderer* Scene() const { return scene_.get(); }

  private:
    bool Draw(const std::vector<Node*>& roots, const SceneRenderer::View& view, Color clearColor);
    bool Ensure(int width, int height);
    bool Read(int width, int height, PixelImage& out) const;
    bool WritePng(int width, int height, const std::string& pngPath) const;
    void Release();

    const SpriteCatalog& catalog_;
    FontLibrary& fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;

    static constexpr int kMaxSide = 8192;
};

}  // namespace tf
