/*
 * Paints the square and hexagonal blocks, their broken and empty forms, the star tiles, the coin
 * and the dynamite, and registers them by name. Blocks, cracks and empty slots take their outline
 * from the same two cell shapes, so they line up when one replaces another. Later fills cover
 * earlier ones and cracks erase what is already there, so the order of the drawing calls matters.
 * Square cells are 52 units wide, hexagonal ones 60 by 52 and star tiles 64.
 */
#include <string>

#include "present/GameArtKit.h"

namespace tf::art {
namespace {

constexpr float kCell = 52;
// Neighbouring cells keep a hairline gap between them, like tiles on a board.
constexpr float kInset = 1.5f;
constexpr float kDepth = 3.5f;
const Color kSlate = Rgb(0x3B4354);

// The side is 52 - 2 * 1.5 = 49 units, which makes the corner radius about 8.8.
Shape CellShape() {
    float s = kCell - 2 * kInset;
    return Shape::RoundedRect(kInset, kInset, s, s, 0.18f * s);
}

Shape HexCell() {
    // The apothem of 24.5 around y 26 spans 1.5 to 50.5, the same top and bottom as the square
    // cell.
    return HexShape({30, 26}, 26 - kInset, 4.5f);
}

Shape Polyline(const std::vector<Vec2>& pts, float radius) {
    std::vector<Shape> parts;
    // Starting at 1 pairs each point with the one before it, so a list with fewer than two points
    // adds no segment. The round capsule ends overlap at the joints and leave no notches.
    for (size_t i = 1; i < pts.size(); ++i) parts.push_back(Shape::Capsule(pts[i - 1], pts[i], radius));
    return Shape::Union(std::move(parts));
}

// Cracks through a 52-unit cell, running from a point just off the centre out to the edges.
std::vector<std::vector<Vec2>> CrackLines() {
    Vec2 o{29, 23};
    // The first three lines end past the cell's inset edge, so they cut right through it. The
    // fourth branches off the third at (21,39) and stops inside the block.
    return {
        {o, {25, 16}, {27, 10}, {22, 1}},
        {o, {37, 27}, {41, 34}, {51, 37}},
        {o, {25, 31}, {21, 39}, {15, 45}, {9, 51}},
        {{21, 39}, {13, 37}, {6, 38}},
    };
}

// Cracks split the block into shards: the gaps are cut clean through and the shard edges along
// them are shaded, so the break reads at a glance even at small sizes.
void PaintCracks(Raster& r, const Shape& body, Color color) {
    std::vector<Shape> lines;
    for (const auto& l : CrackLines()) lines.push_back(Polyline(l, 1.0f));
    Shape cracks = Shape::Union(lines);
    // Both shaded bands are clipped to the body; otherwise they would colour the empty area around
    // the block where a crack runs off its edge.
    r.Fill(Shape::Intersect(cracks.Grown(1.6f), body), Shade(color, -0.3f).WithAlpha(0.55f));
    r.Fill(Shape::Intersect(cracks.Grown(0.6f).Moved({0.9f, 1.1f}), body),
           Shade(color, 0.35f).WithAlpha(0.7f));
    // Erasing comes after the shading, which would otherwise fill the gaps again. The lines have a
    // half width of 1, so shrinking by 0.2 leaves a cut 1.6 units wide.
    r.Erase(cracks.Grown(-0.2f));
    // A chipped corner.
    r.Erase(RoundedPolygon({{42, -2}, {54, -2}, {54, 12}, {47, 7}}, 0.8f));
}

void PaintEmptyCell(Raster& r, const Shape& cell, float depth) {
    r.Fill(cell, kWhite);
    // A faint inner shadow along the top makes the slot look sunk into the board once tinted.
    r.Fill(Shape::Subtract(cell, cell.Moved({0, depth})), Rgb(0xE4E7EC));
}

}  // namespace

void PaintBlock(Raster& r, Color color) {
    Bevel(r, CellShape(), color, kDepth);
}

void PaintBrokenBlock(Raster& r, Color color) {
    PaintBlock(r, color);
    PaintCracks(r, CellShape(), color);
}

void PaintHex(Raster& r, Color color, bool broken) {
    Bevel(r, HexCell(), color, kDepth);
    if (!broken) return;
    // The cracks are laid out for a 52-unit cell, so they move right by (60 - 52) / 2 = 4 to sit
    // centred in the hexagon. The clipping shape moves left by 4 to cancel that shift, and its
    // centre goes from x 30 to 26.
    Place p(r, 4, 0, 1);
    PaintCracks(r, HexCell().Moved({-4, 0}), color);
}

void PaintStarTile(Raster& r, Color color, bool selected) {
    Shape tile = Shape::RoundedRect(2, 2, 60, 60, 11);
    Bevel(r, tile, selected ? Shade(color, 0.18f) : color, 4);
    Shape star = RoundedStar({32, 30.5f}, 19, 8.6f, 5, 2.2f);
    if (selected) {
        // The tile minus itself shrunk by 3.2 leaves an outline of that width inside the edge, so
        // a selected tile does not grow.
        r.Fill(Shape::Subtract(tile, tile.Grown(-3.2f)), kWhite.WithAlpha(0.95f));
        // With no offset the shadow spreads evenly and acts as a glow; the star is drawn over it
        // afterwards.
        r.Shadow(star, {0, 0}, 6, Rgb(0xFFF4C2, 0.85f));
        r.Fill(star, Rgb(0xFFFBEA));
    } else {
        r.Fill(star.Moved({0, 1.6f}), Shade(color, -0.35f).WithAlpha(0.45f));
        r.Fill(star, kWhite.WithAlpha(0.97f));
    }
}

void PaintCoin(Raster& r) {
    Vec2 c{26, 26};
    r.Fill(Shape::Circle(c, 23.5f), Paint::Vertical(2.5f, Shade(kGold, 0.1f), 49.5f, Shade(kGold, -0.34f)));
    // The face sits 0.7 above the coin's centre, which leaves a rim of about 4.7 units at the
    // bottom against 3.3 at the top, so the coin looks thick.
    Vec2 f{26, 25.3f};
    r.Fill(Shape::Circle(f, 19.5f),
           Paint::Vertical(6, Shade(Scaled(kGold, 1.06f), 0.2f), 45, Scaled(kGold, 0.97f)));
    r.Fill(Shape::Ring(f, 16.2f, 14.8f), Shade(kGold, -0.2f).WithAlpha(0.55f));
    Shape star = RoundedStar(f, 9.5f, 4.4f, 5, 1.1f);
    r.Fill(star.Moved({0, 1.0f}), Shade(kGold, -0.3f).WithAlpha(0.6f));
    r.Fill(star, Shade(kGold, 0.55f));
    // These angles run from about 202 to 256 degrees, which is the upper left of the coin.
    r.Fill(Shape::Arc(f, 17.6f, 2.2f, kPi * 1.12f, kPi * 1.42f), kWhite.WithAlpha(0.6f));
}

void PaintDynamiteStick(Raster& r) {
    Shape stick = Shape::RoundedRect(16, 15, 20, 31, 5);
    r.Fill(stick, Paint::Horizontal(16, Shade(kDanger, 0.18f), 36, Shade(kDanger, -0.3f)));
    r.Fill(Shape::Intersect(stick, Shape::Rect(23, 0, 6, 52)), Shade(kDanger, 0.08f).WithAlpha(0.5f));
    for (float y : {19.0f, 38.5f}) {
        r.Fill(Shape::Intersect(stick, Shape::Rect(0, y, 52, 3.2f)), Shade(kDanger, -0.4f));
    }
    r.Fill(Shape::Capsule({20.5f, 18.5f}, {20.5f, 42.5f}, 1.4f), kWhite.WithAlpha(0.35f));
    // The fuse is a quarter circle from (26,15), the middle of the stick's top, to (33,8), where
    // the spark is drawn. Moving one of them means moving the others.
    r.Fill(Shape::Arc({33, 15}, 7, 2.4f, kPi, kPi * 1.5f), Rgb(0xD9B98F));
    Vec2 spark{33, 8};
    r.Shadow(Shape::Circle(spark, 2.5f), {0, 0}, 4, Rgb(0xFFC83D, 0.9f));
    r.Fill(RoundedStar(spark, 6, 2.4f, 5, 0.5f), Rgb(0xFFD34D));
    r.Fill(Shape::Circle(spark, 1.8f), Rgb(0xFFFBE6));
}

void PaintDynamite(Raster& r) {
    Bevel(r, CellShape(), kSlate, kDepth);
    PaintDynamiteStick(r);
}

void RegisterBlocks(SpriteCatalog& catalog) {
    // Each colour gives four sprites: "red" becomes red, red_broken, hex_red and hex_red_broken.
    // The painters capture a copy of the colour, so they do not depend on the loop variable.
    for (const NamedColour& nc : BlockColours()) {
        std::string name = nc.name;
        Color c = nc.color;
        catalog.Register(Fitted(name, 52, 52, [c](Raster& r) { PaintBlock(r, c); }));
        catalog.Register(Fitted(name + "_broken", 52, 52, [c](Raster& r) { PaintBrokenBlock(r, c); }));
        catalog.Register(Fitted("hex_" + name, 60, 52, [c](Raster& r) { PaintHex(r, c, false); }));
        catalog.Register(Fitted("hex_" + name + "_broken", 60, 52, [c](Raster& r) { PaintHex(r, c, true); }));
    }
    catalog.Register(Fitted("cell_empty", 52, 52, [](Raster& r) { PaintEmptyCell(r, CellShape(), 2.5f); }));
    catalog.Register(Fitted("hex_empty", 60, 52, [](Raster& r) { PaintEmptyCell(r, HexCell(), 2.5f); }));
    catalog.Register(Fitted("dynamite", 52, 52, PaintDynamite));
    catalog.Register(Fitted("coin", 52, 52, PaintCoin));

    // Star tiles have their own, shorter palette, and each colour gets a plain and a "_select"
    // sprite.
    for (const NamedColour& nc : StarColours()) {
        Color c = nc.color;
        std::string name = std::string("star_") + nc.name;
        catalog.Register(Fitted(name, 64, 64, [c](Raster& r) { PaintStarTile(r, c, false); }));
        catalog.Register(Fitted(name + "_select", 64, 64, [c](Raster& r) { PaintStarTile(r, c, true); }));
    }
}

}  // namespace tf::art
