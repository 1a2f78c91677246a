// Damage-only frames: what a frame redraws after each kind of change, and that it then matches a
// full redraw pixel for pixel. (The driver's render verify checks the same over a whole game.)
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/RenderFixture.h"

namespace tf {
namespace {

// A software renderer drawing damage-only frames into its own surface.
class DamageRendering : public test::RenderTest {
  protected:
    DamageRendering() {
        catalog.Register(test::FlatSprite("white", 100, 100, {255, 255, 255, 255}));
        SpriteDef stripes;  // not one colour: drawn as a (stretched) texture
        stripes.name = "stripes";
        stripes.width = stripes.height = 16;
        stripes.borderL = stripes.borderR = stripes.borderT = stripes.borderB = 4;
        stripes.draw = [](int w, int h) {
            PixelImage img(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint8_t* p = img.At(x, y);
                    p[0] = static_cast<uint8_t>(x * 255 / std::max(1, w - 1));
                    p[1] = y % 2 ? 255 : 0;
                    p[3] = 255;
                }
            return img;
        };
        catalog.Register(stripes);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        damage = std::make_unique<SceneRenderer>(renderer, catalog, fonts);
    }
    ~DamageRendering() override {
        damage.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Draws what changed; returns the damaged area in pixels and checks the picture against a
    // full redraw.
    long Frame() {
        auto& rects = damage->RenderDamage({root.get()}, SceneRenderer::View::Of(canvas), kBlack);
        SDL_RenderFlush(renderer);
        long area = 0;
        for (auto& r : rects) area += static_cast<long>(r.w) * r.h;
        PixelImage full = Render();
        int w = canvas.pixelWidth, h = canvas.pixelHeight;
        PixelImage mine(w, h);
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, mine.rgba.data(), w * 4);
        EXPECT_TRUE(mine.rgba == full.rgba) << "damage-only frame differs from a full redraw";
        return area;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> damage;
};

TEST_F(DamageRendering, RedrawsOnlyWhatChangedAndMatchesAFullRedraw) {
    Node* a = Box(root.get(), {-200, 300}, {100, 100}, "", {1, 0, 0, 1});
    Node* b = Box(root.get(), {200, -300}, {100, 100}, "", {0, 1, 0, 1});
    Node* label = Label(root.get(), "12", {200, 60}, 40, {1, 1, 1, 1});
    EXPECT_EQ(Frame(), 720L * 1280);  // the first frame is whole
    EXPECT_TRUE(damage->LastWasFull());
    EXPECT_EQ(Frame(), 0);  // nothing changed: nothing drawn

    a->anchoredPosition.x += 40;  // a move damages the old and new places only
    long moved = Frame();
    EXPECT_GT(moved, 140L * 100);
    EXPECT_LT(moved, 720L * 1280 / 10);

    b->GetComponent<Image>()->color = {0, 0, 1, 1};
    EXPECT_GT(Frame(), 0);
    label->GetComponent<Text>()->text = "13";
    EXPECT_GT(Frame(), 0);
    b->SetActive(false);  // gone: its old place is redrawn
    EXPECT_GT(Frame(), 0);
    b->SetActive(true);
    EXPECT_GT(Frame(), 0);
    EXPECT_EQ(Frame(), 0);
}

TEST_F(DamageRendering, StackingChangesRedrawWhereTheyOverlap) {
    Node* under = Box(root.get(), {0, 0}, {200, 200}, "", {1, 0, 0, 1});
    Box(root.get(), {50, 0}, {200, 200}, "", {0, 1, 0, 1});
    Box(root.get(), {-300, 500}, {50, 50}, "", {0, 0, 1, 1});
    Frame();
    under->SetAsLastSibling();  // nothing moved or changed colour, only the order
    EXPECT_GT(Frame(), 0);
    under->SetAsFirstSibling();
    EXPECT_GT(Frame(), 0);
}

TEST_F(DamageRendering, ResizeAndStretchedDrawsStayIdentical) {
    Node* stretched = Box(root.get(), {0, 0}, {300, 120}, "stripes");
    stretched->GetComponent<Image>()->type = Image::Type::Sliced;  // its centre is always stretched
    Node* turned = Box(root.get(), {100, 200}, {80, 40}, "stripes", {0, 1, 1, 1});
    turned->rotation = 30;
    Frame();
    for (int i = 0; i < 6; ++i) {
        // Small changes over the stretched centre: their damage must never cut it.
        turned->rotation += 7;
        Box(root.get(), {-130.0f + 45 * static_cast<float>(i), 17}, {9, 7}, "", {1, 1, 0, 0.5f});
        Frame();
    }
    SetCanvas(720, 1000);  // a new size redraws everything
    Box(root.get(), {0, 0}, {50, 50}, "", {1, 1, 1, 1});
    EXPECT_EQ(Frame(), 720L * 1000);
}

TEST_F(DamageRendering, APlainColourSpriteIsAFillWithoutATexture) {
    Box(root.get(), {0, 0}, {720, 1280}, "white", {0.2f, 0.4f, 0.6f, 1});
    PixelImage img = Render();
    EXPECT_EQ(test::Px(img, 10, 10), (test::Rgba{51, 102, 153, 255}));
    EXPECT_EQ(offscreen.Scene()->Textures().Count(), 0u);
    EXPECT_EQ(offscreen.Scene()->Textures().RasterizedCount(), 0u);
}

}  // namespace
}  // namespace tf
