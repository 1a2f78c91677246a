/*
 * Renders small scenes offscreen and compares single pixels with positions worked out by hand. The
 * fixture registers flat and patterned sprites, a test hangs nodes under the root, and Render
 * draws the tree into an image. On the 720 x 1280 canvas one unit is one pixel and the centre is
 * (360, 640), so a node at (x, y) under the root is centred on pixel (360 + x, 640 - y); on 1080 x
 * 1920 a unit is 1.5 pixels. The renderer and its textures live as long as one test, which lets
 * the texture tests count work across several renders.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/RenderFixture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Particles.h"

namespace tf {
namespace {

using test::Px;

using test::kBlackPx;
using test::kBluePx;
using test::kGreenPx;
using test::kRedPx;
using test::kWhitePx;

// Nine-slice test sprite: red corners, green edges, blue centre, borders a quarter of each side.
SpriteDef FrameSprite() {
    SpriteDef def;
    def.name = "frame";
    def.width = def.height = 40;
    // A quarter of 40, to match the w / 4 and h / 4 in the picture below; if they differed, slices
    // would show the wrong colours.
    def.borderL = def.borderT = def.borderR = def.borderB = 10;
    def.draw = [](int w, int h) {
        PixelImage img(w, h);
        int bx = w / 4, by = h / 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // At 60 pixels wide the border is 15. A pixel in both bands is a corner, in
                // exactly one an edge, in neither the centre.
                bool edgeX = x < bx || x >= w - bx, edgeY = y < by || y >= h - by;
                uint8_t* p = img.At(x, y);
                p[0] = edgeX && edgeY ? 255 : 0;
                p[1] = edgeX != edgeY ? 255 : 0;
                p[2] = !edgeX && !edgeY ? 255 : 0;
                p[3] = 255;
            }
        return img;
    };
    return def;
}

// Left half red, right half green: shows tiling and mirroring.
SpriteDef HalvesSprite() {
    SpriteDef def;
    def.name = "halves";
    def.width = def.height = 20;
    def.draw = [](int w, int h) {
        PixelImage img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = img.At(x, y);
                // Blue is not written, so the exact colour checks rely on a new PixelImage being
                // zeroed.
                p[0] = x < w / 2 ? 255 : 0;
                p[1] = x < w / 2 ? 0 : 255;
                p[3] = 255;
            }
        return img;
    };
    return def;
}

class SceneRendering : public test::RenderTest {
  protected:
    SceneRendering() {
        catalog.Register(test::FlatSprite("white", 100, 100, {255, 255, 255, 255}));
        catalog.Register(test::FlatSprite("wide", 100, 50, {255, 255, 255, 255}));
        catalog.Register(test::FlatSprite("dot", 16, 16, {255, 255, 255, 255}));
        catalog.Register(FrameSprite());
        catalog.Register(HalvesSprite());
    }
};

struct PlacementCase {
    int pixelWidth, pixelHeight;
    const char* sprite;
};

class SceneRenderingPlacement : public SceneRendering, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SceneRenderingPlacement, BoxCoversPixelsAroundTheWindowCentreWithYUp) {
    auto [pw, ph, sprite] = GetParam();
    SetCanvas(pw, ph);
    float s = canvas.scale;
    Box(root.get(), {0, 0}, {100, 100}, sprite);
    Box(root.get(), {0, 300}, {20, 20}, sprite);
    PixelImage img = Render();
    ASSERT_EQ(img.width, pw);
    // At 1080 x 1920 the scale is 1.5 and half is 75, so the box covers columns 465 to 614. The
    // checks take the first and last pixel inside and the next one outside on each side, so a
    // shift of one pixel fails.
    int cx = pw / 2, cy = ph / 2, half = static_cast<int>(50 * s);
    EXPECT_EQ(Px(img, cx - half, cy - half), kWhitePx);
    EXPECT_EQ(Px(img, cx + half - 1, cy + half - 1), kWhitePx);
    EXPECT_EQ(Px(img, cx - half - 1, cy), kBlackPx);
    EXPECT_EQ(Px(img, cx + half, cy), kBlackPx);
    EXPECT_EQ(Px(img, cx, cy - half - 1), kBlackPx);
    EXPECT_EQ(Px(img, cx, cy + half), kBlackPx);
    // Canvas y up is screen up.
    EXPECT_EQ(Px(img, cx, cy - static_cast<int>(300 * s)), kWhitePx);
    // The small box sits only above the centre; a flipped y axis would put it here.
    EXPECT_EQ(Px(img, cx, cy + static_cast<int>(300 * s)), kBlackPx);
}

INSTANTIATE_TEST_SUITE_P(Scales, SceneRenderingPlacement,
                         ::testing::Values(PlacementCase{720, 1280, "white"},
                                           PlacementCase{1080, 1920, "white"}, PlacementCase{720, 1280, ""},
                                           PlacementCase{1080, 1920, ""}));

TEST_F(SceneRendering, GroupAlphaMultipliesDownTheTree) {
    Node* outer = root->CreateChild("outer");
    outer->StretchToParent();
    outer->groupAlpha = 0.5f;
    Node* inner = Box(outer, {0, 0}, {100, 100}, "white", {1, 1, 1, 0.5f});
    inner->groupAlpha = 0.5f;
    PixelImage img = Render();
    // Two groups and the colour each halve it: 0.5 * 0.5 * 0.5 = 0.125, about 32 of 255 over
    // black.
    EXPECT_NEAR(Px(img, 360, 640)[0], 255 * 0.125, 2);
    outer->groupAlpha = 0;
    EXPECT_EQ(Px(Render(), 360, 640), kBlackPx);
}

TEST_F(SceneRendering, InactiveNodesAndTheirChildrenAreSkipped) {
    Node* parent = Box(root.get(), {-200, 0}, {100, 100}, "white");
    Box(parent, {300, 0}, {50, 50}, "white");
    parent->SetActive(false);
    PixelImage img = Render();
    EXPECT_EQ(Px(img, 160, 640), kBlackPx);
    EXPECT_EQ(Px(img, 460, 640), kBlackPx);
    parent->SetActive(true);
    // Disabling the image hides only the parent's own picture. The node stays active, so its child
    // at -200 + 300, pixel 460, is still drawn.
    parent->GetComponent<Image>()->SetEnabled(false);
    img = Render();
    EXPECT_EQ(Px(img, 160, 640), kBlackPx);
    EXPECT_EQ(Px(img, 460, 640), kWhitePx);
}

TEST_F(SceneRendering, LaterSiblingsAndChildrenDrawOnTop) {
    Node* parent = Box(root.get(), {0, 0}, {200, 200}, "", {0, 0, 1, 1});
    Box(parent, {0, 0}, {50, 50}, "", {1, 0, 0, 1});
    Box(root.get(), {80, 0}, {100, 100}, "", {0, 1, 0, 1});
    PixelImage img = Render();
    EXPECT_EQ(Px(img, 360, 640), kRedPx);    // child over its parent
    EXPECT_EQ(Px(img, 300, 640), kBluePx);   // parent where nothing covers it
    EXPECT_EQ(Px(img, 430, 640), kGreenPx);  // later sibling over the earlier subtree
    // Column 430 lies in both the parent (260 to 459) and the green box (390 to 489), so it shows
    // which one is drawn last.
    parent->SetAsLastSibling();
    EXPECT_EQ(Px(Render(), 430, 640), kBluePx);
}

TEST_F(SceneRendering, NineSliceCornersKeepTheirSizeAtEveryScale) {
    for (auto [pw, ph] : {std::pair{720, 1280}, std::pair{1080, 1920}}) {
        SetCanvas(pw, ph);
        Box(root.get(), {0, 0}, {200, 100}, "frame")->GetComponent<Image>()->type = Image::Type::Sliced;
        PixelImage img = Render();
        float s = canvas.scale;
        int left = pw / 2 - static_cast<int>(100 * s), top = ph / 2 - static_cast<int>(50 * s);
        int right = pw / 2 + static_cast<int>(100 * s) - 1, bottom = ph / 2 + static_cast<int>(50 * s) - 1;
        int b = static_cast<int>(10 * s);
        SCOPED_TRACE(pw);
        EXPECT_EQ(Px(img, left, top), kRedPx);
        EXPECT_EQ(Px(img, left + b - 1, top + b - 1), kRedPx);
        // The first centre pixel, 10 units in. A plain stretch to 200 x 100 would make the corners
        // 50 x 25 units, and this pixel would be red.
        EXPECT_EQ(Px(img, left + b, top + b), kBluePx);
        EXPECT_EQ(Px(img, left + 3 * b, top + 1), kGreenPx);  // top edge stretched, not the corner
        EXPECT_EQ(Px(img, left + 1, top + 3 * b), kGreenPx);
        EXPECT_EQ(Px(img, right, bottom), kRedPx);
        EXPECT_EQ(Px(img, right - b + 1, bottom - b + 1), kRedPx);
        // `right` is the last column inside, so the right corner starts at right - b + 1 and this
        // is the centre's last pixel.
        EXPECT_EQ(Px(img, right - b, bottom - b), kBluePx);
    }
}

TEST_F(SceneRendering, NineSliceSmallerThanItsBordersShrinksThemAlike) {
    Box(root.get(), {0, 0}, {10, 40}, "frame")->GetComponent<Image>()->type = Image::Type::Sliced;
    PixelImage img = Render();
    // 10 wide: the 10 + 10 side borders become 5 + 5, so the rect is corners and edges only.
    EXPECT_EQ(Px(img, 355, 621), kRedPx);
    EXPECT_EQ(Px(img, 364, 621), kRedPx);
    // Half-way down, between the corner rows, the two side edges meet with no blue centre between
    // them.
    EXPECT_EQ(Px(img, 355, 640), kGreenPx);
    EXPECT_EQ(Px(img, 365, 640), kBlackPx);
}

TEST_F(SceneRendering, NineSliceWhoseBordersMeetStretchesTheSeamInsteadOfLeavingAGap) {
    // A pill: side borders are exactly half the sprite, so there is no centre row to stretch.
    SpriteDef pill = test::FlatSprite("pill", 80, 40, {255, 0, 0, 255});
    pill.borderL = pill.borderR = 20;
    pill.borderT = pill.borderB = 20;
    catalog.Register(pill);
    Box(root.get(), {0, 0}, {200, 60}, "pill")->GetComponent<Image>()->type = Image::Type::Sliced;
    PixelImage img = Render();
    // The rect covers rows 610 to 669. Its top and bottom borders take 20 each, which leaves rows
    // 630 to 649 with no source row of their own; unless the seam is stretched over them, this
    // pixel stays black.
    EXPECT_EQ(Px(img, 360, 640), kRedPx);  // the middle of the stretched seam
    EXPECT_EQ(Px(img, 360, 615), kRedPx);
    EXPECT_EQ(Px(img, 300, 640), kRedPx);
}

TEST_F(SceneRendering, FillAmountClipsFromItsOrigin) {
    struct Case {
        Image::FillOrigin origin;
        int keptX, keptY, cutX, cutY;
    };
    // The box covers columns 310 to 409 and rows 590 to 689. Pixel rows count downwards, so the
    // bottom half is the one with the larger y.
    const Case cases[] = {{Image::FillOrigin::Left, 320, 640, 400, 640},
                          {Image::FillOrigin::Right, 400, 640, 320, 640},
                          {Image::FillOrigin::Bottom, 360, 680, 360, 600},
                          {Image::FillOrigin::Top, 360, 600, 360, 680}};
    for (const char* sprite : {"white", ""})
        for (const Case& c : cases) {
            // A new root drops the box of the case before, whose white half would otherwise show
            // through the part cut away here.
            SetCanvas(720, 1280);
            Image* image = Box(root.get(), {0, 0}, {100, 100}, sprite)->GetComponent<Image>();
            image->fillAmount = 0.5f;
            image->fillOrigin = c.origin;
            PixelImage img = Render();
            SCOPED_TRACE(std::string(sprite) + " origin " + std::to_string(static_cast<int>(c.origin)));
            EXPECT_EQ(Px(img, c.keptX, c.keptY), kWhitePx);
            EXPECT_EQ(Px(img, c.cutX, c.cutY), kBlackPx);
        }
}

TEST_F(SceneRendering, FillAmountClipsSlicedImagesToo) {
    Image* image = Box(root.get(), {0, 0}, {200, 40}, "frame")->GetComponent<Image>();
    image->type = Image::Type::Sliced;
    image->fillAmount = 0.25f;
    PixelImage img = Render();
    EXPECT_EQ(Px(img, 260, 625), kRedPx);    // left corner kept
    // A quarter of 200 units keeps columns 260 to 309. Blue at 300 shows the slices are laid out
    // for the full width and then cut: squeezed into 50 units, the right border would start here
    // and show green.
    EXPECT_EQ(Px(img, 300, 640), kBluePx);   // centre up to a quarter of the width
    EXPECT_EQ(Px(img, 315, 640), kBlackPx);  // beyond it nothing
    EXPECT_EQ(Px(img, 455, 625), kBlackPx);  // right corner clipped away
}

TEST_F(SceneRendering, TiledRepeatsFromTheLeftAndCutsTheLastTile) {
    Image* image = Box(root.get(), {0, 0}, {50, 20}, "halves")->GetComponent<Image>();
    image->type = Image::Type::Tiled;
    PixelImage img = Render();
    int left = 335;
    // The 20-unit tiles start at columns 0, 20 and 40. Only ten columns are left for the third, so
    // it shows its red half and no green.
    for (int col : {0, 9, 20, 29, 40, 49}) EXPECT_EQ(Px(img, left + col, 640), kRedPx) << col;
    for (int col : {10, 19, 30, 39}) EXPECT_EQ(Px(img, left + col, 640), kGreenPx) << col;
    EXPECT_EQ(Px(img, left + 50, 640), kBlackPx);
}

TEST_F(SceneRendering, PreserveAspectFitsTheSpriteInsideTheRect) {
    Box(root.get(), {0, 0}, {100, 100}, "wide")->GetComponent<Image>()->preserveAspect = true;
    PixelImage img = Render();
    // At 2:1 the sprite fits as 100 x 50, centred on rows 615 to 664. Rows 605 and 675 are still
    // inside the node's rect but stay empty.
    EXPECT_EQ(Px(img, 360, 616), kWhitePx);
    EXPECT_EQ(Px(img, 360, 664), kWhitePx);
    EXPECT_EQ(Px(img, 360, 605), kBlackPx);
    EXPECT_EQ(Px(img, 360, 675), kBlackPx);
}

TEST_F(SceneRendering, RotationTurnsAboutThePivotAndNegativeScaleMirrors) {
    Node* bar = Box(root.get(), {0, 0}, {200, 20}, "white");
    bar->rotation = 90;
    Node* mirrored = Box(root.get(), {-200, 300}, {100, 100}, "halves");
    mirrored->localScale = {-1, 1};
    Node* turned = Box(root.get(), {200, 300}, {100, 100}, "halves");
    turned->rotation = 180;
    PixelImage img = Render();
    EXPECT_EQ(Px(img, 360, 640 - 90), kWhitePx);
    EXPECT_EQ(Px(img, 360, 640 + 90), kWhitePx);
    EXPECT_EQ(Px(img, 360 + 90, 640), kBlackPx);
    // Mirroring and a half turn both swap the halves, so green is now on the left in each box.
    EXPECT_EQ(Px(img, 160 - 40, 340), kGreenPx);
    EXPECT_EQ(Px(img, 160 + 40, 340), kRedPx);
    EXPECT_EQ(Px(img, 560 - 40, 340), kGreenPx);
    EXPECT_EQ(Px(img, 560 + 40, 340), kRedPx);
}

TEST_F(SceneRendering, RotatedSolidRectIsDrawn) {
    Node* bar = Box(root.get(), {0, 0}, {200, 20}, "", {1, 0, 0, 1});
    bar->rotation = 45;
    PixelImage img = Render();
    // Positive rotation is counter-clockwise on screen: the bar's right end goes up. This point is
    // about 71 units from the pivot, within the bar's half length of 100; turned the other way the
    // bar would cover the next one.
    EXPECT_EQ(Px(img, 360 + 50, 640 - 50), kRedPx);
    EXPECT_EQ(Px(img, 360 + 50, 640 + 50), kBlackPx);
}

TEST_F(SceneRendering, ParticlesDrawAtTheirPositionsInTheSpriteColour) {
    Node* burst = root->CreateChild("burst");
    burst->anchoredPosition = {100, 0};
    auto* particles = burst->AddComponent<Particles>();
    particles->sprite = "dot";
    particles->startColor = {1, 0, 0, 1};
    particles->playOnEnable = false;
    particles->Play();
    PixelImage img = Render();
    EXPECT_EQ(Px(img, 460, 640), kRedPx);  // every particle starts at the pivot
    EXPECT_EQ(Px(img, 360, 640), kBlackPx);
    particles->Update(10);  // all expired
    EXPECT_EQ(Px(Render(), 460, 640), kBlackPx);
}

TEST_F(SceneRendering, MissingSpritesDrawNothingAndDoNotStopTheFrame) {
    Box(root.get(), {0, 0}, {100, 100}, "no-such-sprite");
    Box(root.get(), {200, 0}, {50, 50}, "white");
    auto* p = root->CreateChild("burst")->AddComponent<Particles>();
    p->sprite = "no-such-particle";
    PixelImage img = Render();
    EXPECT_EQ(Px(img, 360, 640), kBlackPx);
    EXPECT_EQ(Px(img, 560, 640), kWhitePx);
    // One for the image and one for the particles. The white box comes after the missing image in
    // the tree, so it also shows that drawing went on.
    EXPECT_EQ(Scene().LastFrame().missing, 2);
}

TEST_F(SceneRendering, OneByOneCanvasRendersWithoutZeroSizeTextures) {
    // With one pixel for the whole canvas, sprites, slice borders and tiles shrink to fractions of
    // a pixel, and a size rounded down would reach zero.
    SetCanvas(1, 1);
    Box(root.get(), {0, 0}, {100, 100}, "white");
    Box(root.get(), {0, 0}, {300, 300}, "frame")->GetComponent<Image>()->type = Image::Type::Sliced;
    Box(root.get(), {0, 0}, {300, 300}, "halves")->GetComponent<Image>()->type = Image::Type::Tiled;
    Label(root.get(), "Score 123", {400, 100}, 64, {1, 1, 1, 1});
    root->CreateChild("burst")->AddComponent<Particles>()->sprite = "dot";
    PixelImage img = Render();
    EXPECT_EQ(img.width, 1);
    EXPECT_EQ(img.height, 1);
    // Without a texture in the cache the loop below would check nothing and still pass.
    ASSERT_GT(Scene().Textures().Count(), 0u);
    for (auto& key : Scene().Textures().Keys()) {
        EXPECT_GE(key.width, 1) << key.sprite;
        EXPECT_GE(key.height, 1) << key.sprite;
    }
}

TEST_F(SceneRendering, SpritesAreRasterizedAtTheDrawnPixelSize) {
    SetCanvas(1080, 1920);
    Box(root.get(), {0, 0}, {52, 52}, "halves");
    Box(root.get(), {0, 100}, {33, 10}, "halves");
    Render();
    std::vector<std::pair<int, int>> sizes;
    for (auto& k : Scene().Textures().Keys()) sizes.emplace_back(k.width, k.height);
    std::sort(sizes.begin(), sizes.end());
    // At 1.5 pixels per unit 52 becomes 78, 10 becomes 15, and 33 becomes 49.5, which rounds up to
    // 50. Sorting removes any dependence on the order of the keys.
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{50, 15}, {78, 78}}));
}

TEST_F(SceneRendering, TexturesAreReusedAndRebuiltAfterAReset) {
    Box(root.get(), {0, 0}, {100, 100}, "frame");
    Box(root.get(), {0, 200}, {100, 100}, "halves");
    PixelImage first = Render();
    size_t made = Scene().Textures().RasterizedCount();
    EXPECT_EQ(made, 2u);
    Render();
    EXPECT_EQ(Scene().Textures().RasterizedCount(), made);

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    EXPECT_TRUE(Scene().HandleEvent(reset));
    EXPECT_EQ(Scene().Textures().Count(), 0u);
    PixelImage again = Render();
    // RasterizedCount adds up over the renderer's life and is not cleared by the reset, while
    // Count is what the cache holds now. Both sprites are drawn again, so the total goes from 2 to
    // 4.
    EXPECT_EQ(Scene().Textures().RasterizedCount(), 2 * made);
    EXPECT_EQ(again.rgba, first.rgba);
}

TEST_F(SceneRendering, ScaleTweenRasterizesCoarseStepsThenTheExactSize) {
    Node* box = Box(root.get(), {0, 0}, {100, 100}, "halves");
    for (int frame = 0; frame <= 10; ++frame) {
        // Scales run from 0.8 to 1 in steps of 0.02, so the box is drawn at eleven sizes from 80
        // to 100 pixels. With the exact one included, they may use six textures at most.
        float s = 0.8f + 0.02f * static_cast<float>(frame);
        box->localScale = {s, s};
        Render();
    }
    Render();  // held still at 1
    // Eleven frames of tween and one at rest make six textures, not twelve.
    EXPECT_LE(Scene().Textures().RasterizedCount(), 6u);
    bool exact = false;
    for (auto& k : Scene().Textures().Keys()) exact |= k.width == 100 && k.height == 100;
    EXPECT_TRUE(exact);
    EXPECT_EQ(Px(Render(), 310, 590), kRedPx);
}

TEST_F(SceneRendering, SignatureFollowsWhatWouldBeDrawn) {
    Node* a = Box(root.get(), {0, 0}, {100, 100}, "white");
    Node* b = Label(root.get(), "12", {100, 50}, 28, {0, 0, 0, 1});
    Render();
    uint64_t base = Scene().ComputeSignature({root.get()}, canvas);
    EXPECT_EQ(Scene().ComputeSignature({root.get()}, canvas), base);

    a->GetComponent<Image>()->color = {1, 0, 0, 1};
    uint64_t recoloured = Scene().ComputeSignature({root.get()}, canvas);
    EXPECT_NE(recoloured, base);
    a->GetComponent<Image>()->color = {1, 1, 1, 1};
    // Putting the old value back restores the signature, so it depends on the present state and
    // not on how many changes were made. Each later change is undone before the next, which ties
    // every difference to one property.
    EXPECT_EQ(Scene().ComputeSignature({root.get()}, canvas), base);

    b->GetComponent<Text>()->text = "13";
    EXPECT_NE(Scene().ComputeSignature({root.get()}, canvas), base);
    b->GetComponent<Text>()->text = "12";
    a->anchoredPosition = {1, 0};
    EXPECT_NE(Scene().ComputeSignature({root.get()}, canvas), base);
    a->anchoredPosition = {0, 0};
    root->groupAlpha = 0.5f;
    EXPECT_NE(Scene().ComputeSignature({root.get()}, canvas), base);
    root->groupAlpha = 1;
    a->SetActive(false);
    EXPECT_NE(Scene().ComputeSignature({root.get()}, canvas), base);
}

TEST_F(SceneRendering, ScreenshotIsAPngOfTheWindowSize) {
    SetCanvas(1080, 1920);
    Box(root.get(), {0, 0}, {100, 100}, "", {1, 0, 0, 1});
    std::string path = ::testing::TempDir() + "tenfold_screenshot_test.png";
    ASSERT_TRUE(offscreen.SaveScreenshot({root.get()}, canvas, {0, 0, 0, 1}, path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 1080);
    EXPECT_EQ(loaded->h, 1920);
    // RGBA32 fixes the byte order as r, g, b, a, whatever format the loader chose.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    // Rows are stepped by pitch, as a surface may pad them beyond width * 4 bytes.
    auto* centre = static_cast<uint8_t*>(rgba->pixels) + 960 * rgba->pitch + 540 * 4;
    EXPECT_EQ((test::Rgba{centre[0], centre[1], centre[2], centre[3]}), kRedPx);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
    EXPECT_FALSE(offscreen.SaveScreenshot({root.get()}, canvas, {0, 0, 0, 1}, "/nonexistent-dir/x.png"));
}

TEST_F(SceneRendering, CaptureNodeCropsToTheNodeAtPixelScale) {
    SetCanvas(1080, 1920);
    Node* board = Box(root.get(), {100, -200}, {100, 60}, "", {0, 0, 1, 1});
    Box(board, {-25, 0}, {50, 60}, "", {1, 0, 0, 1});
    // A full screenshot first: the capture reuses the surface and its textures.
    PixelImage full = Render();
    PixelImage shot;
    ASSERT_TRUE(offscreen.CaptureNode(board, canvas, {0, 0, 0, 0}, shot));
    EXPECT_EQ(shot.width, 150);
    EXPECT_EQ(shot.height, 90);
    // At scale 1.5 the 100 x 60 board becomes 150 x 90. The red child covers its left half,
    // columns 0 to 74, so the colours show that the crop starts at the board's own corner,
    // although the board is off the canvas centre.
    EXPECT_EQ(Px(shot, 10, 45), kRedPx);
    EXPECT_EQ(Px(shot, 140, 45), kBluePx);
    EXPECT_EQ(Px(shot, 149, 89), kBluePx);
    EXPECT_FALSE(offscreen.CaptureNode(nullptr, canvas, {0, 0, 0, 1}, shot));
}

TEST(TextureCacheBleed, TransparentPixelsTakeTheirDrawnNeighboursColour) {
    PixelImage img(3, 2);
    auto set = [&](int x, int y, test::Rgba c) {
        for (int k = 0; k < 4; ++k) img.At(x, y)[k] = static_cast<uint8_t>(c[k]);
    };
    set(0, 0, {255, 0, 0, 255});
    set(1, 1, {0, 255, 0, 128});
    // Filtering a scaled texture mixes the colour of neighbouring pixels, even transparent ones.
    // Left black, those would darken the sprite's edges, so they take a nearby colour while their
    // alpha stays 0.
    TextureCache::BleedIntoTransparent(img);
    auto px = [&](int x, int y) { return test::Px(img, x, y); };
    // Red and green count equally, 255 / 2 rounded down to 127, although green has only half the
    // alpha.
    EXPECT_EQ(px(1, 0), (test::Rgba{127, 127, 0, 0}));  // between red and green
    EXPECT_EQ(px(0, 1), (test::Rgba{127, 127, 0, 0}));
    EXPECT_EQ(px(2, 1), (test::Rgba{0, 255, 0, 0}));
    // Its diagonal neighbour (1, 1) is drawn, so only pixels that share a side count. The pixels
    // beside it gain colour in the same call, but that colour is not passed on.
    EXPECT_EQ(px(2, 0), (test::Rgba{0, 0, 0, 0}));  // touches no drawn pixel
    EXPECT_EQ(px(0, 0), kRedPx);
    EXPECT_EQ(px(1, 1), (test::Rgba{0, 255, 0, 128}));
}

class ClippedRendering : public SceneRendering {
protected:
    // The node gets no component, so it draws nothing itself and the pixels checked come from its
    // children.
    Node* Clip(Node* parent, Vec2 position, Vec2 size) {
        Node* n = parent->CreateChild("clip");
        n->SetSize(size);
        n->anchoredPosition = position;
        n->clipChildren = true;
        return n;
    }
};

TEST_F(ClippedRendering, AClippingNodeCutsItsSubtreeIncludingNestedClips) {
    Node* view = Clip(root.get(), {0, 0}, {200, 200});
    Box(view, {0, 150}, {100, 200}, "white");  // pokes 50 units above the view
    Node* inner = Clip(view, {0, -50}, {100, 100});
    Box(inner, {60, 0}, {100, 40}, "white");  // its right half is outside `inner`
    PixelImage img = Render();
    // The view covers rows 540 to 739 and the box rows 390 to 589, so only rows 540 to 589 of the
    // box are left.
    EXPECT_EQ(Px(img, 360, 545), kWhitePx) << "inside the view";
    EXPECT_EQ(Px(img, 360, 530), kBlackPx) << "above the view";
    EXPECT_EQ(Px(img, 400, 690), kWhitePx) << "inside both";
    // The inner clip ends at column 409 while the view goes on to 459, so the inner clip alone
    // cuts this pixel.
    EXPECT_EQ(Px(img, 415, 690), kBlackPx) << "outside the inner clip";
    view->clipChildren = false;
    EXPECT_EQ(Px(Render(), 360, 530), kWhitePx);
}

}  // namespace
}  // namespace tf
