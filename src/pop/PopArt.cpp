/*
 * Draws the star-pop sprites from vector shapes and puts them in the catalog under fixed names.
 * Register pairs each painter with a size, and the painters use coordinates in that size, so
 * changing one means changing the other. StarSprite builds the star names both for registering and
 * for callers, which keeps the two in step.
 */
#include "pop/PopArt.h"

#include <cmath>

#include "present/GameArtKit.h"

namespace tf {

using namespace art;

namespace {

// Rule colours in order: the effect tints are cyan-blue, green, yellow, violet and red.
const Color kStarHues[5] = {Rgb(0x3DA5FA), Rgb(0x45C97F), Rgb(0xF8C23A), Rgb(0x9A6BF5), Rgb(0xF25C5C)};

// Subtracting the same shape shrunk by 5 leaves a frame 5 units wide with an open middle.
void PaintCursor(Raster& r) {
    Shape outer = Shape::RoundedRect(1, 1, 62, 62, 14);
    r.Fill(Shape::Subtract(outer, outer.Grown(-5)), kWhite);
}

void PaintBadge(Raster& r, Color color) {
    // A pill with a burst of rays behind it and a star at each end.
    Vec2 c{180, 70};
    std::vector<Vec2> rays;
    // Steps of pi/16 over 32 points make one full turn; alternating radii 68 and 46 give 16
    // spikes.
    for (int i = 0; i < 32; ++i) rays.push_back(Polar(c, i % 2 == 0 ? 68 : 46, kPi * i / 16));
    r.Fill(Poly(rays).Moved({0, 0}), Shade(color, 0.35f).WithAlpha(0.55f));
    Shape pill = Shape::RoundedRect(24, 34, 312, 76, 38);
    r.Shadow(pill, {0, 5}, 8, Rgb(0x000000, 0.22f));
    Bevel(r, pill, color, 7);
    r.Fill(Shape::Subtract(pill.Grown(-5), pill.Grown(-8)), kWhite.WithAlpha(0.35f));
    for (float x : {30.0f, 330.0f}) {
        Shape star = RoundedStar({x, 66}, 26, 11.5f, 5, 3);
        // The darker copy, offset by 3, goes down first so that the star covers all but its edge.
        r.Fill(star.Moved({0, 3}), Shade(color, -0.4f).WithAlpha(0.5f));
        r.Fill(star, Paint::Vertical(40, Rgb(0xFFF6C8), 92, Rgb(0xF8C23A)));
    }
}

// Paints back to front: tails, then the dark folds, then the band over their inner ends. The right
// side mirrors the left around x = 300, so 6 pairs with 594 and 92 with 508; move both sides
// together.
void PaintRibbon(Raster& r) {
    Color band = Rgb(0x45C97F);
    Color tail = Shade(band, -0.25f);
    r.Fill(Poly({{6, 52}, {92, 52}, {92, 132}, {6, 132}, {34, 92}}), tail);
    r.Fill(Poly({{594, 52}, {508, 52}, {508, 132}, {594, 132}, {566, 92}}), tail);
    r.Fill(Poly({{72, 112}, {92, 132}, {92, 112}}), Shade(band, -0.5f));
    r.Fill(Poly({{528, 112}, {508, 132}, {508, 112}}), Shade(band, -0.5f));
    Shape main = Shape::RoundedRect(60, 18, 480, 96, 22);
    r.Shadow(main, {0, 6}, 10, Rgb(0x000000, 0.2f));
    Bevel(r, main, band, 8);
    for (float x : {100.0f, 500.0f}) r.Fill(RoundedStar({x, 62}, 20, 9, 5, 2.4f), Rgb(0xFFF3B0));
}

void PaintArrow(Raster& r) {
    r.Fill(RoundedPolygon({{2, 2}, {30, 2}, {16, 18}}, 2.5f), kWhite);
}

void PaintDrop(Raster& r) {
    // A paint drop over a brush stroke.
    Shape drop =
        Shape::Union({Shape::Circle({32, 38}, 15), RoundedPolygon({{32, 6}, {46, 32}, {18, 32}}, 2)});
    r.Fill(drop, kWhite);
    r.Fill(Shape::Arc({32, 38}, 9, 3, kPi * 0.55f, kPi * 0.95f), Rgb(0x000000, 0.18f));
}

}  // namespace

// Colour 2 gives "pop_star_2", or "pop_star_2_select" when selected. The index is not
// range-checked, and only 0 to 4 are registered.
std::string PopArt::StarSprite(int color, bool selected) {
    return "pop_star_" + std::to_string(color) + (selected ? "_select" : "");
}

// A separate palette from kStarHues, which paints the tiles; a change to one does not reach the
// other.
Color PopArt::GetColor(int color) {
    switch (color) {
        case 0:
            return {68 / 255.0f, 213 / 255.0f, 254 / 255.0f, 1};
        case 1:
            return {0, 1, 0, 1};
        case 2:
            return {1, 235 / 255.0f, 4 / 255.0f, 1};
        case 3:
            return {138 / 255.0f, 43 / 255.0f, 226 / 255.0f, 1};
        case 4:
            return {1, 0, 0, 1};
        default:
            return {1, 1, 1, 1};
    }
}

void PopArt::Register(SpriteCatalog& catalog) {
    for (int c = 0; c < 5; ++c) {
        // The painters capture the hue by value, so they do not depend on this loop variable after
        // the iteration ends.
        Color hue = kStarHues[c];
        catalog.Register(
            Fitted(StarSprite(c, false), 64, 64, [hue](Raster& r) { PaintStarTile(r, hue, false); }));
        catalog.Register(
            Fitted(StarSprite(c, true), 64, 64, [hue](Raster& r) { PaintStarTile(r, hue, true); }));
    }
    catalog.Register(Fitted("pop_cursor", 64, 64, PaintCursor));
    const Color badges[3] = {Rgb(0x3FA9F5), Rgb(0xF58D42), Rgb(0xE0457B)};
    // The suffix runs from 0 to 2, the same picture numbers that PopView::Combo takes.
    for (int i = 0; i < 3; ++i) {
        Color c = badges[i];
        catalog.Register(
            Fitted("pop_combo_" + std::to_string(i), 360, 140, [c](Raster& r) { PaintBadge(r, c); }));
    }
    catalog.Register(Fitted("pop_ribbon", 600, 150, PaintRibbon));
    catalog.Register(Fitted("pop_arrow", 32, 20, PaintArrow));
    catalog.Register(Fitted("pop_icon_paint", 64, 64, PaintDrop));
}

}  // namespace tf
