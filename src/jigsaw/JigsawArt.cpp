/*
 * Paints the jigsaw sprites from simple shapes and registers them by name. The painters layer
 * their fills from back to front, so the order of calls within one matters. RegisterJigsawArt
 * pairs each painter with a name and a size, and the painter's coordinates are in that size. Tile
 * names come from TileSprite both here and for callers, which keeps the two in step.
 */
#include "jigsaw/JigsawArt.h"

#include <cmath>

#include "present/GameArtKit.h"

namespace tf::jigsaw {

namespace {
using namespace tf::art;

// The same numbers as kTileWidth and kTileHeight in HexPos.h; change them together, or the sprites
// no longer match the cell spacing.
constexpr float kW = 84, kH = 72.744f;

const Color kPieceColour[kPieceColours] = {Rgb(0xEF5A5A), Rgb(0x3FA9F5), Rgb(0xF6C445), Rgb(0x4CC38A),
                                           Rgb(0x8E6CEF), Rgb(0xF58D42), Rgb(0xEC6FB0), Rgb(0x2EC4C4),
                                           Rgb(0xB9845A), Rgb(0x7C8BE8)};

// A hexagon centred in the cell. The inset is taken from the half height of 36.372, so 2 gives
// 34.372 and a negative inset goes past the cell.
Shape Hex(float inset, float rounding) {
    return HexShape({kW / 2, kH / 2}, kH / 2 - inset, rounding);
}

void PaintTile(Raster& r, Color c) {
    Bevel(r, Hex(2.0f, 7), c, 5);
}

void PaintSlot(Raster& r) {
    Shape s = Hex(2.5f, 7);
    r.Fill(s, Rgb(0xD9DEE8));
    // Subtracting a copy that is shrunk by 1 and moved down by 3 leaves a dark band about 4 thick
    // at the top and none at the bottom, which makes the slot look sunken.
    r.Fill(Shape::Subtract(s, s.Moved({0, 3}).Grown(-1)), Rgb(0xC4CAD8));
}

void PaintBoardCell(Raster& r) {
    // The inset of -3 gives a half height of 39.372, more than the cell's own, so the fill reaches
    // the sprite's top and bottom edges and leaves no gap between rows.
    r.Fill(Hex(-3.0f, 9), Rgb(0xC5CCDA));
}

void PaintStone(Raster& r) {
    Bevel(r, Hex(2.0f, 7), Rgb(0x8C93A3), 5);
    r.Fill(Shape::Ellipse({30, 30}, 9, 6), Rgb(0xA7AEBD));
    r.Fill(Shape::Ellipse({52, 42}, 11, 7), Rgb(0x7A8191));
    r.Fill(Shape::Ellipse({40, 20}, 5, 3.5f), Rgb(0xB4BAC7));
}

void PaintOutline(Raster& r) {
    Shape s = Hex(3.0f, 7);
    r.Fill(s, Rgb(0xE3E7EF));
    r.Fill(Shape::Subtract(s, s.Grown(-4)), Rgb(0xC9CFDB));
}

void PaintShadow(Raster& r) {
    r.Shadow(Hex(4.0f, 8), {0, 0}, 4, Rgb(0x1B2030, 0.28f));
}

void PaintHighlight(Raster& r) {
    Shape s = Hex(2.5f, 7);
    r.Fill(s, Rgb(0xBFD7FB));
    // Removing the copy shrunk by 5 leaves only a rim of that width, so the pale fill stays
    // visible inside it.
    r.Fill(Shape::Subtract(s, s.Grown(-5)), Rgb(0x3B82F6));
}

void PaintBulb(Raster& r, Color glass) {
    // 64 x 64: a light bulb, the hint's glyph.
    r.Fill(Shape::Circle({32, 26}, 17), glass);
    r.Fill(Shape::RoundedRect(24, 36, 16, 10, 3), glass);
    r.Fill(Shape::RoundedRect(23, 45, 18, 5, 2.5f), Rgb(0x7A8194));
    r.Fill(Shape::RoundedRect(25, 51, 14, 5, 2.5f), Rgb(0x7A8194));
    r.Fill(Shape::Circle({26, 20}, 5), kWhite.WithAlpha(0.6f));
}

void PaintBox(Raster& r, bool open) {
    // 160 x 160: the gift box, closed or with its lid lifted and light coming out.
    Color body = Rgb(0xEF5A5A), ribbon = Rgb(0xF6C445);
    if (open) {
        r.Fill(Shape::Circle({80, 62}, 46), Rgb(0xFFF4C2, 0.9f));
        // The shift and tilt last as long as `p`, to the end of this block, so the lid is tilted
        // and the body below is not. Glow and lid come first, and the body then covers their lower
        // parts.
        Place p(r, 0, -22, 1, -0.35f, {40, 60});
        Bevel(r, Shape::RoundedRect(22, 50, 116, 26, 8), Shade(body, 0.1f), 4);
        r.Fill(Shape::Rect(70, 50, 20, 26), ribbon);
    }
    Bevel(r, Shape::RoundedRect(30, 74, 100, 72, 10), body, 6);
    r.Fill(Shape::Rect(70, 74, 20, 72), ribbon);
    if (!open) {
        Bevel(r, Shape::RoundedRect(22, 52, 116, 28, 8), Shade(body, 0.1f), 4);
        r.Fill(Shape::Rect(70, 52, 20, 28), ribbon);
        r.Fill(Shape::Ellipse({62, 44}, 16, 10), ribbon);
        r.Fill(Shape::Ellipse({98, 44}, 16, 10), ribbon);
        r.Fill(Shape::Circle({80, 48}, 7), Shade(ribbon, -0.2f));
    }
}

// `look` follows the order of GameState::ButtonLook and of the names in RegisterJigsawArt; all
// three must change together.
void PaintLevelButton(Raster& r, int look) {
    // 120 x 104 hexagon: passed (green), current (accent, ringed), locked (grey with a lock).
    Shape s = HexShape({60, 52}, 48, 12);
    Color c = look == 0 ? Rgb(0x4CC38A) : look == 1 ? Rgb(0x3B82F6) : Rgb(0xC9CFDB);
    // Painted before the button, which covers all but a rim 3 wide.
    if (look == 1) r.Fill(s.Grown(3), Rgb(0xBFD7FB));
    Bevel(r, s, c, 6);
    if (look == 2) {
        r.Fill(Shape::Ring({60, 44}, 12, 7), Rgb(0x8C93A3));
        // Uses the locked button's own colour, so it reads as the opening of the shackle; the lock
        // body painted next hides its lower end. The keyhole uses that colour too.
        r.Fill(Shape::Rect(53, 36, 14, 10), Rgb(0xC9CFDB));
        r.Fill(Shape::RoundedRect(44, 44, 32, 24, 5), Rgb(0x8C93A3));
        r.Fill(Shape::Circle({60, 54}, 3.5f), Rgb(0xC9CFDB));
    }
}

void PaintWorld(Raster& r, int world) {
    // 140 x 140: a small honeycomb in the world's colours.
    static const int kColours[4][3] = {{3, 1, 2}, {0, 5, 2}, {4, 7, 1}, {8, 0, 4}};
    const Vec2 at[7] = {{70, 70}, {70, 34}, {70, 106}, {39, 52}, {101, 52}, {39, 88}, {101, 88}};
    for (int i = 0; i < 7; ++i) {
        // Moves back by half a tile at scale 0.5, 84 / 4 = 21 and 72.744 / 4 = about 18.2, so that
        // at[i] is the tile's centre.
        Place p(r, at[i].x - 21, at[i].y - 18.2f, 0.5f);
        PaintTile(r, kPieceColour[kColours[world][i % 3]]);
    }
}
}  // namespace

std::string TileSprite(int pieceId) {
    // Wraps any id into the palette. The added count is for negative ids, whose remainder is
    // negative in C++: with ten colours 12 gives 2 and -1 gives 9.
    return "jigsaw_tile_" + std::to_string(((pieceId % kPieceColours) + kPieceColours) % kPieceColours);
}

void RegisterJigsawArt(SpriteCatalog& catalog) {
    for (int i = 0; i < kPieceColours; ++i) {
        // Captured by copy, so the painter does not depend on the loop once it is registered.
        Color c = kPieceColour[i];
        catalog.Register(Fitted(TileSprite(i), kW, kH, [c](Raster& r) { PaintTile(r, c); }));
    }
    catalog.Register(Fitted("jigsaw_slot", kW, kH, PaintSlot));
    catalog.Register(Fitted("jigsaw_cell_bg", kW, kH, PaintBoardCell));
    catalog.Register(Fitted("jigsaw_stone", kW, kH, PaintStone));
    catalog.Register(Fitted("jigsaw_outline", kW, kH, PaintOutline));
    catalog.Register(Fitted("jigsaw_shadow", kW, kH, PaintShadow));
    catalog.Register(Fitted("jigsaw_highlight", kW, kH, PaintHighlight));
    catalog.Register(Fitted("jigsaw_hint", 64, 64, [](Raster& r) { PaintBulb(r, Rgb(0xF6C445)); }));
    catalog.Register(Fitted("jigsaw_box_closed", 160, 160, [](Raster& r) { PaintBox(r, false); }));
    catalog.Register(Fitted("jigsaw_box_open", 160, 160, [](Raster& r) { PaintBox(r, true); }));
    const char* looks[3] = {"jigsaw_level_passed", "jigsaw_level_current", "jigsaw_level_locked"};
    for (int i = 0; i < 3; ++i)
        catalog.Register(Fitted(looks[i], 120, 104, [i](Raster& r) { PaintLevelButton(r, i); }));
    // Worlds are painted from index 0 but named from 1, matching GameState::chosenWorld, from
    // which Complete builds the sprite name.
    for (int w = 0; w < 4; ++w)
        catalog.Register(
            Fitted("jigsaw_world_" + std::to_string(w + 1), 140, 140, [w](Raster& r) { PaintWorld(r, w); }));
}

}  // namespace tf::jigsaw
