/*
 * Renders labels into an image and judges them by their pixels, mostly by the count and bounding
 * box of dark pixels on white. A test adds a label under the fixture's root, changes its Text
 * component, calls Render and passes the image to FindInk. Counters in Scene().Texts() then show
 * what was rendered, reused or dropped between frames. Tests that need an installed font are
 * skipped when its file is missing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/RenderFixture.h"
#include "engine/render/SceneRenderer.h"

namespace tf {
namespace {

using test::Px;

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kWqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

bool Have(const char* path) {
    return std::filesystem::exists(path);
}

struct Ink {
    // The bounds are inclusive and start inside out, so the first dark pixel sets all four. With
    // no ink they stay that way and mean nothing.
    int count = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    // The + 1 reaches the far edge of the last pixel: pixels 10 to 13 cover 10..14, centre 12.
    float CenterX() const { return (x0 + x1 + 1) / 2.0f; }
    float CenterY() const { return (y0 + y1 + 1) / 2.0f; }
};

// Pixels with a dark channel on a white background: black or coloured glyphs.
Ink FindInk(const PixelImage& img) {
    // One dark channel is enough, so pure red counts as ink. Antialiased edge pixels lighter than
    // half are left out.
    Ink ink;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (const uint8_t* p = img.At(x, y); std::min({p[0], p[1], p[2]}) < 128) {
                ++ink.count;
                ink.x0 = std::min(ink.x0, x);
                ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y);
                ink.y1 = std::max(ink.y1, y);
            }
    return ink;
}

class TextRendering : public test::RenderTest {
  protected:
    static constexpr Color kWhite{1, 1, 1, 1};
    static constexpr Color kInk{0, 0, 0, 1};
    Text* AddLabel(const std::string& s, Vec2 size, float fontSize = 64) {
        return Label(root.get(), s, size, fontSize, kInk)->GetComponent<Text>();
    }
};

TEST_F(TextRendering, LatinLabelIsInkedAndCentredInItsRect) {
    if (!Have(kDejaVu)) GTEST_SKIP() << "DejaVu Sans not installed";
    for (auto [pw, ph] : {std::pair{720, 1280}, std::pair{1080, 1920}}) {
        SetCanvas(pw, ph);
        AddLabel("Hello 42", {400, 100});
        Ink ink = FindInk(Render(kWhite));
        SCOPED_TRACE(pw);
        ASSERT_GT(ink.count, 500);
        EXPECT_NEAR(ink.CenterX(), pw / 2.0f, 3 * canvas.scale);
        EXPECT_NEAR(ink.CenterY(), ph / 2.0f, 8 * canvas.scale);
        // Cap height of a 64-unit font is about 46 units, drawn at the window's pixel scale.
        EXPECT_NEAR(ink.y1 - ink.y0 + 1, 47 * canvas.scale, 4 * canvas.scale);
    }
}

TEST_F(TextRendering, AlignmentPlacesTheBlockInTheRect) {
    if (!Have(kDejaVu)) GTEST_SKIP() << "DejaVu Sans not installed";
    // A line keeps room above its capitals and below its baseline, so the ink stops short of the
    // rect's top and bottom; the vertical tolerances are wider for it.
    Text* t = AddLabel("Hi", {400, 200}, 40);
    t->hAlign = HAlign::Left;
    t->vAlign = VAlign::Top;
    Ink topLeft = FindInk(Render(kWhite));
    t->hAlign = HAlign::Right;
    t->vAlign = VAlign::Bottom;
    Ink bottomRight = FindInk(Render(kWhite));
    EXPECT_NEAR(topLeft.x0, 160, 6);  // rect spans x 160..560, y 540..740
    EXPECT_NEAR(topLeft.y0, 540, 12);
    EXPECT_NEAR(bottomRight.x1, 560, 6);
    EXPECT_NEAR(bottomRight.y1, 740, 14);
}

TEST_F(TextRendering, ChineseLabelRendersWithTheCjkFont) {
    if (!Have(kWqy)) GTEST_SKIP() << "WenQuanYi Micro Hei not installed";
    Text* t = AddLabel("你好世界", {400, 100});
    t->font = "Fonts/Font_Simplified";
    Ink cjk = FindInk(Render(kWhite));
    EXPECT_GT(cjk.count, 500);
    EXPECT_NEAR(cjk.CenterX(), 360, 4);
    // The Latin font has no Chinese glyphs, so the label falls back to the same CJK face.
    t->font = "Fonts/Font_English";
    // The choice depends on the text as well as the font name. The same face draws the same glyphs
    // in the same place, hence the equal count and left edge below.
    auto face = fonts.ChooseFor(t->font, false, t->text);
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->file, kWqy);
    Ink fallback = FindInk(Render(kWhite));
    EXPECT_EQ(fallback.count, cjk.count);
    EXPECT_EQ(fallback.x0, cjk.x0);
}

TEST_F(TextRendering, WrapAndBestFitKeepTextInsideItsRect) {
    if (!Have(kDejaVu)) GTEST_SKIP() << "DejaVu Sans not installed";
    Text* t = AddLabel("The quick brown fox jumps over the lazy dog", {200, 400}, 28);
    t->wrap = true;
    Ink wrapped = FindInk(Render(kWhite));
    EXPECT_GE(wrapped.x0, 260);
    EXPECT_LE(wrapped.x1, 460);
    EXPECT_GT(wrapped.y1 - wrapped.y0, 3 * 28);  // several lines

    t->wrap = false;
    t->bestFit = true;
    t->minFontSize = 8;
    // Child(0) is the label's own node. On one line at 28 units the sentence is far wider than
    // 200, so it has to shrink.
    root->Child(0)->SetSize({200, 40});
    Ink fitted = FindInk(Render(kWhite));
    EXPECT_GE(fitted.x0, 260);
    EXPECT_LE(fitted.x1, 460);
    // With no ink, x0 is huge and x1 is -1, so the two checks above would pass; the count shows
    // that something was drawn.
    EXPECT_GT(fitted.count, 100);
}

TEST_F(TextRendering, CountingNumbersDrawFromTheGlyphAtlas) {
    if (!Have(kDejaVu)) GTEST_SKIP() << "DejaVu Sans not installed";
    Text* t = AddLabel("0", {400, 100});
    t->monospaceDigits = true;
    int widths[2] = {0, 0};
    for (int n = 0; n < 120; ++n) {
        // Steps of 37 reach 111 at n = 3 and 888 at n = 24. The 120 strings all differ, so
        // LabelCount stays below 100 only if old labels are dropped.
        t->text = std::to_string(n * 37);
        PixelImage img = Render(kWhite);
        if (n == 3) widths[0] = FindInk(img).count;   // "111"
        if (n == 24) widths[1] = FindInk(img).count;  // "888"
    }
    // The digits come from one shared atlas, so no number needs a rendering of its own.
    EXPECT_EQ(Scene().Texts().RenderedCount(), 0u);
    EXPECT_EQ(Scene().Texts().AtlasCount(), 1u);
    EXPECT_GT(widths[0], 100);
    EXPECT_GT(widths[1], widths[0]);
    // Labels of numbers no longer shown are let go.
    EXPECT_LT(Scene().Texts().LabelCount(), 100u);
}

TEST_F(TextRendering, ColourChangesTintWithoutRenderingAgain) {
    if (!Have(kDejaVu)) GTEST_SKIP() << "DejaVu Sans not installed";
    Text* t = AddLabel("Play", {400, 100});
    t->color = {1, 0, 0, 1};
    PixelImage red = Render(kWhite);
    t->color = {0, 0, 1, 1};
    PixelImage blue = Render(kWhite);
    EXPECT_EQ(Scene().Texts().RenderedCount(), 1u);
    Ink ink = FindInk(red);
    ASSERT_GT(ink.count, 0);
    bool sawRed = false, sawBlue = false;
    for (int y = ink.y0; y <= ink.y1; ++y)
        for (int x = ink.x0; x <= ink.x1; ++x) {
            // Antialiased edges blend with the white background, so only fully covered pixels have
            // the exact colour, and one in each image is enough. The red image's box serves both,
            // as colour does not move the glyphs.
            sawRed |= Px(red, x, y) == test::Rgba{255, 0, 0, 255};
            sawBlue |= Px(blue, x, y) == test::Rgba{0, 0, 255, 255};
        }
    EXPECT_TRUE(sawRed);
    EXPECT_TRUE(sawBlue);
}

TEST_F(TextRendering, ShadowDrawsUnderTheGlyphsAtItsOffset) {
    if (!Have(kDejaVu)) GTEST_SKIP() << "DejaVu Sans not installed";
    Text* t = AddLabel("I", {400, 100});
    t->color = {1, 1, 1, 1};
    Ink plain = FindInk(Render(kWhite));
    EXPECT_EQ(plain.count, 0);  // white on white
    t->shadowColor = {0, 0, 0, 1};
    t->shadowOffset = {6, -4};
    Ink shadow = FindInk(Render(kWhite));
    ASSERT_GT(shadow.count, 0);
    // Only the part of the shadow the white glyph does not cover shows: on its right and below.
    Node* bare = root->CreateChild("bare");
    // Same letter, size and centre as the label, but black, to measure the glyph without a shadow.
    // The first label adds no ink here, being white with its shadow made transparent.
    bare->SetSize({400, 100});
    bare->AddComponent<Text>("I", 64.0f)->color = {0, 0, 0, 1};
    t->shadowColor = {0, 0, 0, 0};
    Ink glyph = FindInk(Render(kWhite));
    // Shadow offsets have y pointing up while image rows count down, so -4 becomes +4 in y1.
    EXPECT_EQ(shadow.x1, glyph.x1 + 6);
    EXPECT_EQ(shadow.y1, glyph.y1 + 4);
}

TEST_F(TextRendering, MissingFontSkipsTheTextWithoutFailing) {
    // Both routes to a font are cut off: the mapped path does not exist, and without search roots
    // the file cannot be found elsewhere.
    fonts.Map(FontLibrary::kLatinFont, {"/nonexistent/NoSuchFont.ttf"});
    fonts.SetSearchRoots({});
    AddLabel("Hello", {400, 100});
    Box(root.get(), {0, 200}, {50, 50}, "", {0, 0, 0, 1});
    Ink ink = FindInk(Render(kWhite));
    EXPECT_EQ(ink.count, 2500);  // only the box
    EXPECT_FALSE(fonts.Resolve(FontLibrary::kLatinFont, false).has_value());
}

TEST_F(TextRendering, FontFilesAreFoundBySearchingWhenNotAtTheirPath) {
    if (!Have(kDejaVu)) GTEST_SKIP() << "DejaVu Sans not installed";
    // These folders do not exist, so the files must be found by name under the search roots; the
    // checks therefore compare file names, not whole paths.
    fonts.Map("Fonts/Moved", {"/nowhere/DejaVuSans.ttf"}, {"/nowhere/DejaVuSans-Bold.ttf"});
    auto regular = fonts.Resolve("Fonts/Moved", false);
    auto bold = fonts.Resolve("Fonts/Moved", true);
    ASSERT_TRUE(regular && bold);
    EXPECT_EQ(std::filesystem::path(regular->file).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(std::filesystem::path(bold->file).filename(), "DejaVuSans-Bold.ttf");
    EXPECT_FALSE(bold->syntheticBold);
    // A family without a bold file is emboldened by SDL_ttf.
    if (Have(kWqy)) {
        EXPECT_TRUE(fonts.Resolve("Fonts/Font_Traditional", true)->syntheticBold);
    }
    // Unknown names fall back to the Latin font.
    auto unknown = fonts.Resolve("Fonts/NoSuchName", false);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->file, kDejaVu);
}

}  // namespace
}  // namespace tf
