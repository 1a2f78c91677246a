/*
 * Checks the sprites that are drawn by code, from their names and sizes down to single pixels. The
 * fixture registers the art in a fresh catalog for each test; a test then looks up a definition,
 * calls its draw function with a size in pixels and inspects the RGBA bytes that come back. Some
 * tests walk the whole catalog, so a newly registered sprite falls under them at once, while
 * others keep lists of names that must be extended by hand. The pixel checks use thresholds, which
 * leaves room to retouch the art.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Raster.h"
#include "engine/render/SpriteCatalog.h"
#include "present/GameArt.h"

namespace tf {
namespace {

// The order is free, but each name must match the sprite prefix exactly, since the tests build
// names such as hex_red_broken from it.
const std::vector<std::string> kBlockColours = {"red",    "green",  "blue", "purple",
                                                "yellow", "orange", "brown"};
const std::vector<std::string> kStarColours = {"red", "green", "blue", "purple", "yellow"};

class GameArt : public ::testing::Test {
  protected:
    GameArt() { RegisterGameArt(catalog); }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. An unknown
    // name is therefore reported and answered with an empty definition, which keeps the reference
    // valid.
    const SpriteDef& Def(const std::string& name) {
        const SpriteDef* def = catalog.Find(name);
        EXPECT_NE(def, nullptr) << name;
        static const SpriteDef missing;
        return def ? *def : missing;
    }
    // Draws at a multiple of the natural size, each side rounded to the nearest pixel: a 52 by 52
    // block at 2.5 becomes 130 by 130. A definition without a draw function gives an empty image.
    PixelImage Natural(const std::string& name, float scale = 1) {
        const SpriteDef& d = Def(name);
        if (!d.draw) return {};
        return d.draw(static_cast<int>(std::lround(d.width * scale)),
                      static_cast<int>(std::lround(d.height * scale)));
    }

    SpriteCatalog catalog;
};

struct Size {
    float w, h;
};

// The names and natural sizes the game asks for.
std::vector<std::pair<std::string, Size>> ExpectedSprites() {
    // This list has to match the catalog one to one, because its length is compared with the
    // catalog's size. Adding or removing a sprite means changing both, and listing a name twice
    // would break the count.
    std::vector<std::pair<std::string, Size>> out;
    // Four entries for each colour, so the seven colours add 28. Hexagonal cells are wider than
    // square ones, 60 against 52, at the same height.
    for (const std::string& c : kBlockColours) {
        out.push_back({c, {52, 52}});
        out.push_back({c + "_broken", {52, 52}});
        out.push_back({"hex_" + c, {60, 52}});
        out.push_back({"hex_" + c + "_broken", {60, 52}});
    }
    for (const std::string& c : kStarColours) {
        out.push_back({"star_" + c, {64, 64}});
        out.push_back({"star_" + c + "_select", {64, 64}});
    }
    for (const char* n : {"cell_empty", "dynamite", "coin"}) out.push_back({n, {52, 52}});
    out.push_back({"hex_empty", {60, 52}});
    out.push_back({"white", {4, 4}});
    out.push_back({"panel", {120, 120}});
    out.push_back({"panel_flat", {96, 96}});
    out.push_back({"focus_ring", {96, 96}});
    out.push_back({"button", {160, 88}});
    out.push_back({"circle", {64, 64}});
    out.push_back({"ring", {64, 64}});
    out.push_back({"bar_bg", {100, 24}});
    out.push_back({"bar_fill", {100, 24}});
    out.push_back({"particle", {16, 16}});
    out.push_back({"glow", {128, 128}});
    for (const char* n : {"pause",  "play",  "sound_on",    "sound_off", "music", "home",  "retry", "share",
                          "trophy", "gear",  "hammer",      "undo",      "coin",  "lock",  "close", "back",
                          "help",   "star",  "leaderboard", "rate",      "more",  "video", "check", "plus",
                          "left",   "right", "down",        "rotate",    "moon",  "skins"}) {
        out.push_back({std::string("icon_") + n, {64, 64}});
    }
    for (const char* n : {"bronze", "silver", "gold", "platinum", "diamond"}) {
        out.push_back({std::string("medal_") + n, {96, 96}});
    }
    out.push_back({"hand", {96, 96}});
    for (const char* n :
         {"classic", "plus", "timer", "bomb", "color", "hexa", "pop", "slide", "tetris", "jigsaw"}) {
        out.push_back({std::string("mode_") + n, {200, 200}});
    }
    out.push_back({"logo", {480, 160}});
    out.push_back({"app_icon", {200, 200}});
    out.push_back({"ThemeBg/ThemeDefault", {360, 640}});
    out.push_back({"ThemeBg/ThemeStar", {360, 640}});
    out.push_back({"ThemeBg/ThemeHomeDefault", {96, 96}});
    for (const char* n : {"Default", "Black", "Star", "Blue", "Green", "Gray", "Yellow", "Purple"})
        out.push_back({std::string("ThemeShopBg/Theme") + n, {200, 260}});
    // The symbols are numbered from 0 to 6, one number for each entry in the list of block
    // colours.
    for (int s = 0; s < 7; ++s) out.push_back({"color_symbol_" + std::to_string(s), {64, 64}});
    return out;
}

// Alpha is the fourth byte of each pixel, so the scan starts at 3 and steps by 4. Even the
// faintest alpha above zero counts as visible.
int CountVisible(const PixelImage& img) {
    int n = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 0;
    return n;
}

TEST_F(GameArt, RegistersEveryNameAtItsNaturalSize) {
    auto expected = ExpectedSprites();
    for (const auto& [name, size] : expected) {
        const SpriteDef* def = catalog.Find(name);
        // ASSERT rather than EXPECT, since the next lines dereference the pointer.
        ASSERT_NE(def, nullptr) << name;
        EXPECT_EQ(def->width, size.w) << name;
        EXPECT_EQ(def->height, size.h) << name;
    }
    // The loop finds missing names; this finds extra ones that were registered but not listed.
    EXPECT_EQ(catalog.Size(), expected.size());
}

TEST_F(GameArt, EverySpriteDrawsAtTheRequestedSizeAtAnyScale) {
    for (const std::string& name : catalog.Names()) {
        const SpriteDef& d = Def(name);
        // One pixel is the smallest real request, where a radius or margin worked out from the
        // size can shrink to nothing.
        PixelImage tiny = d.draw(1, 1);
        EXPECT_EQ(tiny.width, 1) << name;
        EXPECT_EQ(tiny.height, 1) << name;
        for (float scale : {1.0f, 2.0f}) {
            int w = static_cast<int>(std::lround(d.width * scale)),
                h = static_cast<int>(std::lround(d.height * scale));
            PixelImage img = d.draw(w, h);
            ASSERT_EQ(img.width, w) << name;
            ASSERT_EQ(img.height, h) << name;
            ASSERT_EQ(img.rgba.size(), static_cast<size_t>(w) * h * 4) << name;
            // Every sprite shows something substantial; none is a blank placeholder.
            EXPECT_GT(CountVisible(img), w * h / 20) << name << " at " << scale;
        }
        // Stretched, and asked for nothing at all.
        EXPECT_EQ(d.draw(3 * static_cast<int>(d.width), 7).width, 3 * static_cast<int>(d.width)) << name;
        // A zero or negative side must give an empty image rather than an attempt to allocate one.
        EXPECT_TRUE(d.draw(0, 0).Empty()) << name;
        EXPECT_TRUE(d.draw(-5, 10).Empty()) << name;
    }
}

// Two separate draws must agree byte for byte, so a draw function may not depend on unseeded
// randomness or on state left by an earlier call. The scale of 1.5 takes it away from the natural
// size.
TEST_F(GameArt, DrawingIsRepeatable) {
    for (const char* name : {"red_broken", "mode_jigsaw", "icon_gear", "panel"}) {
        EXPECT_EQ(Natural(name, 1.5f).rgba, Natural(name, 1.5f).rgba) << name;
    }
}

// A nine-slice keeps its corners fixed and stretches the middle. That works only if opposite
// borders fit inside the natural size and if the corner does not change shape when the sprite is
// drawn larger.
TEST_F(GameArt, NineSliceBordersFitAndCornersSurviveStretching) {
    int sliced = 0;
    for (const std::string& name : catalog.Names()) {
        const SpriteDef& d = Def(name);
        if (!d.Sliced()) continue;
        ++sliced;
        // Pills are sliced exactly at their middle (the button's 44 of 88), so at most half.
        EXPECT_LE(d.borderL + d.borderR, d.width) << name;
        EXPECT_LE(d.borderT + d.borderB, d.height) << name;
        // Drawn longer, the corner the renderer cuts out must be the same pixels as at natural size.
        PixelImage natural = Natural(name),
                   tall = d.draw(static_cast<int>(d.width), static_cast<int>(d.height) * 3);
        // Only the top left corner is compared, and only its alpha, so the outline must hold still
        // while the colours may shift, as a shading that spans the full height would make them do.
        int bw = static_cast<int>(d.borderL), bh = static_cast<int>(d.borderT);
        for (int y = 0; y < bh; ++y) {
            for (int x = 0; x < bw; ++x) {
                ASSERT_EQ(natural.At(x, y)[3], tall.At(x, y)[3]) << name << " at " << x << "," << y;
            }
        }
    }
    // The count guards the loop above, which would pass without checking anything if no sprite had
    // borders.
    EXPECT_EQ(sliced, 7);  // panel, panel_flat, button, bar_bg, bar_fill, focus_ring, the theme home panel
    EXPECT_EQ(Def("panel").borderL, 40);
    EXPECT_EQ(Def("panel_flat").borderT, 32);
    // The button is 88 high, so a bottom border of 44 reaches exactly to its middle.
    EXPECT_EQ(Def("button").borderB, 44);
    EXPECT_EQ(Def("bar_fill").borderR, 12);
}

struct Rgb8 {
    int r, g, b;
};

// The middle pixel of square and hexagonal blocks must be opaque and within 12 of the palette in
// each channel. Red's first channel is 0xEF, or 239, so 227 to 251 passes. Highlights and shading
// therefore have to leave the centre nearly untouched.
TEST_F(GameArt, BlockCentresShowTheirPaletteColour) {
    const std::pair<std::string, Rgb8> palette[] = {
        {"red", {0xEF, 0x5A, 0x5A}},    {"green", {0x4C, 0xC3, 0x8A}},  {"blue", {0x3F, 0xA9, 0xF5}},
        {"purple", {0x8E, 0x6C, 0xEF}}, {"yellow", {0xF6, 0xC4, 0x45}}, {"orange", {0xF5, 0x8D, 0x42}},
        {"brown", {0xB9, 0x84, 0x5A}},
    };
    for (const auto& [colour, rgb] : palette) {
        for (const std::string& name : {colour, "hex_" + colour}) {
            for (float scale : {1.0f, 2.5f}) {
                PixelImage img = Natural(name, scale);
                // The pointer leads into the image's own bytes, so the image is kept in a variable
                // for as long as it is read.
                const uint8_t* px = img.At(img.width / 2, img.height / 2);
                EXPECT_EQ(px[3], 255) << name;
                EXPECT_NEAR(px[0], rgb.r, 12) << name;
                EXPECT_NEAR(px[1], rgb.g, 12) << name;
                EXPECT_NEAR(px[2], rgb.b, 12) << name;
            }
        }
    }
    PixelImage coinImage = Natural("coin");
    // The position is in pixels at the natural size of 52 by 52, so it has to move if the coin's
    // size or its star changes.
    const uint8_t* coin = coinImage.At(14, 26);  // on the face, off the star
    EXPECT_NEAR(coin[0], 0xF5, 25);
    EXPECT_NEAR(coin[1], 0xB8, 25);
    EXPECT_NEAR(coin[2], 0x2E, 25);
}

TEST_F(GameArt, BrokenBlocksAreCrackedThrough) {
    for (const std::string& c : kBlockColours) {
        for (const std::string& base : {c, "hex_" + c}) {
            PixelImage whole = Natural(base, 2), broken = Natural(base + "_broken", 2);
            // Cracks cut gaps inside the block: fewer opaque pixels, but still mostly the block.
            int w = CountVisible(whole), b = CountVisible(broken);
            // The cracks must remove more pixels than one full row of the image: at double scale a
            // square block is 104 wide, so more than 104 have to go. The next check keeps over
            // eight tenths of the block.
            EXPECT_LT(b, w - whole.width) << base;
            EXPECT_GT(b, w * 8 / 10) << base;
        }
    }
}

// A tint shows its true colour only on art that is close to white, so the sprites meant for
// tinting may have no solid pixel with a channel under 200.
TEST_F(GameArt, TintableSpritesAreNearWhite) {
    std::vector<std::string> tintable = {"cell_empty", "hex_empty", "white",    "panel",
                                         "panel_flat", "button",    "circle",   "ring",
                                         "bar_bg",     "bar_fill",  "particle", "glow", "focus_ring"};
    for (const std::string& name : catalog.Names()) {
        // The search is limited to position 0, which makes it a prefix test. New icons are
        // included without any change here; the coin icon has colours of its own and is left out.
        if (name.rfind("icon_", 0) == 0 && name != "icon_coin") tintable.push_back(name);
    }
    for (const std::string& name : tintable) {
        PixelImage img = Natural(name, 1.5f);
        int darkest = 255;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* px = img.At(x, y);
                // Soft shadows are the exception: nearly transparent, they may be dark.
                if (px[3] < 128) continue;
                // Tracks the lowest single channel, so a strong hue fails just as grey does: 255,
                // 255, 120 counts as 120.
                darkest = std::min({darkest, int(px[0]), int(px[1]), int(px[2])});
            }
        }
        EXPECT_GE(darkest, 200) << name;
    }
    PixelImage empty = Natural("cell_empty", 2);
    const uint8_t* centre = empty.At(empty.width / 2, empty.height / 2);
    // The middle of an empty cell is held to 250, stricter than the 200 used for the list.
    EXPECT_GE(std::min({centre[0], centre[1], centre[2]}), 250);
}

// The counterpart of the tint test: these sprites carry their own colours and would lose them if
// they were drawn as white shapes.
TEST_F(GameArt, ColouredSpritesAreNotTintWhite) {
    for (const char* name :
         {"icon_coin", "medal_gold", "medal_bronze", "hand", "mode_classic", "logo", "dynamite"}) {
        PixelImage img = Natural(name);
        int dark = 0;
        for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
            // A pixel counts when it is nearly opaque and its lowest channel is under 150. Bright
            // but saturated colours therefore count too, such as F6 C4 45, whose blue is 69.
            if (img.rgba[i + 3] > 200 && std::min({img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]}) < 150)
                ++dark;
        }
        // More than a twentieth is required, which for a 64 by 64 icon is over 204 pixels.
        EXPECT_GT(dark, img.width * img.height / 20) << name;
    }
}

TEST_F(GameArt, SelectedStarsGlowBrighterThanPlainOnes) {
    // Sums the colour bytes without weighing them by alpha. Plain totals can be compared because
    // both versions of a star are 64 by 64.
    auto brightness = [](const PixelImage& img) {
        double sum = 0;
        for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
            sum += (img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2]);
        return sum;
    };
    for (const std::string& c : kStarColours) {
        // The selected star has to be more than 8 percent brighter, so that the difference is
        // plain to the eye and not just to the test.
        EXPECT_GT(brightness(Natural("star_" + c + "_select")), brightness(Natural("star_" + c)) * 1.08) << c;
    }
}

}  // namespace
}  // namespace tf
