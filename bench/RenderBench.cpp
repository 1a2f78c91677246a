/*
 * Times the drawing of a fixed scene into an in-memory SDL surface, and separately the computing
 * of the scene's signature. Frame owns the surface, renderer, sprites, fonts and node tree, and
 * both benchmarks draw once before their loop to keep first-frame work out of the result. Between
 * timed frames only the score text can change, which sets the cost of changing text against that
 * of a still scene.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"

namespace tf {
namespace {

// A shaded rounded square, about as costly to draw per pixel as the game's block sprites.
SpriteDef RoundedSprite(const std::string& name, Color c) {
    SpriteDef def;
    def.name = name;
    def.width = def.height = 52;
    // The colour is captured by value because the callback outlives this call.
    def.draw = [c](int w, int h) {
        PixelImage img(w, h);
        float r = 0.18f * static_cast<float>(std::min(w, h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // qx and qy measure how far the pixel centre lies outside the inner core, and are
                // 0 within it. At 52 x 52, r is 9.36 and the core reaches 16.64 from the centre,
                // so x = 0 gives qx = 25.5 - 16.64 = 8.86.
                float qx = std::max(std::fabs(x + 0.5f - w / 2.0f) - (w / 2.0f - r), 0.0f);
                float qy = std::max(std::fabs(y + 0.5f - h / 2.0f) - (h / 2.0f - r), 0.0f);
                // Fades over one pixel around the radius. Halfway down the left edge, 9.86 - 8.86
                // gives full coverage; at the corner pixel the distance is about 12.5, so coverage
                // is 0.
                float coverage = std::clamp(r + 0.5f - std::sqrt(qx * qx + qy * qy), 0.0f, 1.0f);
                float shade = 1.1f - 0.2f * static_cast<float>(y) / static_cast<float>(h);
                uint8_t* p = img.At(x, y);
                // The top row is shaded by 1.1, so a full channel would reach 280.5; the cap keeps
                // the value within a byte.
                p[0] = static_cast<uint8_t>(std::min(255.0f, c.r * shade * 255));
                p[1] = static_cast<uint8_t>(std::min(255.0f, c.g * shade * 255));
                p[2] = static_cast<uint8_t>(std::min(255.0f, c.b * shade * 255));
                p[3] = static_cast<uint8_t>(coverage * 255);
            }
        return img;
    };
    return def;
}

// A 720 x 1280 frame on the software renderer: a board of 100 rounded cells and 20 labels, one
// of them a score that changes every frame when `countUp` is set.
class Frame {
  public:
    Frame(int pixelWidth, int pixelHeight) {
        canvas.Resize(pixelWidth, pixelHeight);
        catalog.Register(RoundedSprite("block", Color::Hex("#3FA9F5")));
        catalog.Register(RoundedSprite("empty", Color::Hex("#D9DEE8")));
        surface = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        scene = std::make_unique<SceneRenderer>(renderer, catalog, fonts);
        root = Node::Create("root");
        root->SetRootRect(canvas.size);
        root->StretchToParent();
        Node* board = root->CreateChild("board");
        board->SetSize({620, 620});
        board->AddComponent<Image>("", Color::Hex("#FFFFFF"));
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c) {
                Node* cell = board->CreateChild("cell");
                cell->SetSize({56, 56});
                // Centres run from -270 to 270 in steps of 60, which leaves gaps of 4 between
                // cells and keeps the grid inside the 620-wide board.
                cell->anchoredPosition = {(c - 4.5f) * 60.0f, (r - 4.5f) * 60.0f};
                // Since 7 leaves remainder 1 on division by 3, this picks "block" where r + c is a
                // multiple of 3: diagonal stripes, 34 cells of 100.
                cell->AddComponent<Image>((r * 7 + c) % 3 ? "empty" : "block");
            }
        for (int i = 0; i < 20; ++i) {
            Node* n = root->CreateChild("label");
            n->SetSize({300, 50});
            // Integer division puts labels in pairs, ten rows from y = 620 down to 350.
            n->anchoredPosition = {i % 2 ? 180.0f : -180.0f, 620.0f - 30.0f * static_cast<float>(i / 2)};
            auto* t =
                n->AddComponent<Text>(i == 0 ? "0" : "Label number " + std::to_string(i), i == 0 ? 64 : 22);
            t->monospaceDigits = i == 0;
            if (i == 0) score = t;
        }
    }
    ~Frame() {
        // The scene holds the renderer and the renderer draws into the surface, so they go in that
        // order. Left to the member destructors, the scene would outlive its renderer.
        scene.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw() {
        scene->Render({root.get()}, canvas, Color::Hex("#EEF1F6"));
        // SDL can queue draw commands; the flush makes their rasterizing happen inside the timed
        // call.
        SDL_RenderFlush(renderer);
    }

    Canvas canvas;
    SpriteCatalog catalog;
    FontLibrary fonts;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    std::shared_ptr<Node> root;
    Text* score = nullptr;
};

void BM_RenderFrame(benchmark::State& state) {
    Frame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bool countUp = state.range(2) != 0;
    frame.Draw();  // the first frame rasterizes; the benchmark measures the steady state
    int n = 0;
    for (auto _ : state) {
        // The score goes 0, 13, 26 and so on, so its text differs from one timed frame to the
        // next.
        if (countUp) frame.score->text = std::to_string(n++ * 13);
        frame.Draw();
    }
    state.counters["draws"] = frame.scene->LastFrame().draws;
}
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"w", "h", "countUp"})
    ->Args({720, 1280, 0})
    ->Args({720, 1280, 1})
    ->Args({1080, 1920, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ComputeSignature(benchmark::State& state) {
    Frame frame(720, 1280);
    frame.Draw();
    for (auto _ : state)
        benchmark::DoNotOptimize(frame.scene->ComputeSignature({frame.root.get()}, frame.canvas));
}
BENCHMARK(BM_ComputeSignature)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tf
