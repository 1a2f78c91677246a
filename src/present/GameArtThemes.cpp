#include <string>

#include "present/GameArtKit.h"
#include "present/ThemeData.h"

// Background themes: the tintable backgrounds under "ThemeBg/" and the shop previews under
// "ThemeShopBg/". Backgrounds are drawn near white, because the theme's colour multiplies them.
namespace tf::art {
namespace {

void PaintBgDefault(Raster& r) {
    r.Fill(Shape::Rect(0, 0, 360, 640), kWhite);
    // A faint lattice of rounded squares, the board's motif, so large fills are not flat.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 9; ++x)
            r.Fill(Shape::RoundedRect(x * 40 + 6, y * 40 + 6, 28, 28, 5), Rgb(0xF2F4F8));
}

void PaintBgStar(Raster& r) {
    r.Fill(Shape::Rect(0, 0, 360, 640), Paint::Vertical(0, Rgb(0x5A6BC0), 640, Rgb(0x1C2450)));
    // Fixed positions: the sky must not change between runs.
    const Vec2 stars[] = {{30, 40},   {120, 90},  {300, 60},  {210, 150}, {60, 210},  {330, 230},
                          {170, 280}, {20, 350},  {260, 360}, {110, 430}, {320, 470}, {200, 520},
                          {40, 560},  {150, 600}, {290, 610}, {90, 130},  {240, 20},  {350, 400}};
    int i = 0;
    for (Vec2 s : stars) {
        float size = 3 + (i++ % 3) * 2.2f;
        r.Fill(RoundedStar(s, size * 1.8f, size * 0.7f, 4, 0.5f), kWhite.WithAlpha(0.9f));
    }
    r.Fill(Shape::Circle({280, 140}, 26), Rgb(0xF4F1E0));
    r.Fill(Shape::Circle({292, 130}, 24), Paint::Vertical(0, Rgb(0x5A6BC0), 640, Rgb(0x1C2450)));
}

void PaintHomePanel(Raster& r, float w, float h) {
    r.Fill(Shape::RoundedRect(0, 0, w, h, 28), kWhite);
}

// A small picture of a screen in the theme: its background, a score bar in the font colour and a
// few placed blocks.
void PaintShopCard(Raster& r, const ThemeData::Model& m) {
    Shape card = Shape::RoundedRect(4, 4, 192, 252, 24);
    if (m.bgSprite == "ThemeStar") {
        r.Fill(card, Paint::Vertical(4, Rgb(0x39447D), 256, Rgb(0x121733)));
        const Vec2 stars[] = {{30, 30}, {150, 50}, {60, 90}, {170, 120}, {25, 170}, {120, 20}};
        for (Vec2 s : stars) r.Fill(RoundedStar(s, 7, 2.6f, 4, 0.4f), kWhite.WithAlpha(0.9f));
    } else {
        r.Fill(card, Paint::Vertical(4, Shade(m.bgColor, 0.08f), 256, Shade(m.bgColor, -0.08f)));
    }
    r.Fill(Shape::RoundedRect(28, 26, 64, 12, 6), m.fontColor.WithAlpha(0.85f));
    r.Fill(Shape::RoundedRect(130, 26, 42, 12, 6), kGold);
    const float cell = 30, x0 = 30, y0 = 70;
    const Color colours[] = {kRed, kBlue, kYellow, kGreen, kPurple, kOrange};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            int k = (x * 7 + y * 3) % 9;
            Shape s = Shape::RoundedRect(x0 + x * cell + 1.5f, y0 + y * cell + 1.5f, cell - 3, cell - 3, 5);
            if (k < 4 && y > 1)
                Bevel(r, s, colours[(x + y) % 6], 2);
            else
                r.Fill(s, m.fontColor.WithAlpha(0.14f));
        }
}

}  // namespace

void RegisterThemes(SpriteCatalog& catalog) {
    catalog.Register(Fitted("ThemeBg/ThemeDefault", 360, 640, PaintBgDefault));
    catalog.Register(Fitted("ThemeBg/ThemeStar", 360, 640, PaintBgStar));
    catalog.Register(Sliced("ThemeBg/ThemeHomeDefault", 96, 96, 32, PaintHomePanel));
    for (const auto& m : ThemeData::Models())
        catalog.Register(
            Fitted("ThemeShopBg/" + m.shopSprite, 200, 260, [m](Raster& r) { PaintShopCard(r, m); }));
}

}  // namespace tf::art
