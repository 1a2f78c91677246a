#include "falling/FallingArt.h"

#include <string>

#include "present/GameArtKit.h"

namespace tf {

namespace {

using namespace art;

constexpr float kCell = 40;
constexpr float kInset = 1.2f;

Shape CellShape(float radius) {
    const float s = kCell - 2 * kInset;
    return Shape::RoundedRect(kInset, kInset, s, s, radius);
}

// The default skin is neutral: the game tints each piece with its own colour, so the sprite
// carries only the light and shade of a classic bevelled brick.
void PaintClassic(Raster& r) {
    Shape body = CellShape(4.5f);
    r.Fill(body, Rgb(0x9A9A9A));
    Shape face = Shape::RoundedRect(kInset + 3.2f, kInset + 2.4f, kCell - 2 * kInset - 6.4f,
                                    kCell - 2 * kInset - 7.0f, 3);
    r.Fill(face, Paint::Vertical(kInset + 2.4f, Rgb(0xFFFFFF), kCell - 6, Rgb(0xE4E4E4)));
    r.Fill(Shape::Subtract(body, body.Moved({0, 1.8f})), Rgb(0xFFFFFF, 0.9f));
    r.Fill(Shape::RoundedRect(kInset + 7, kInset + 5, 10, 3.2f, 1.6f), Rgb(0xFFFFFF, 0.95f));
}

// The second skin brings its own colours: soft candy blocks with a gloss.
void PaintCandy(Raster& r, Color c) {
    Shape body = CellShape(0.2f * kCell);
    Bevel(r, body, c, 3.2f);
    Shape gloss = Shape::Intersect(Shape::Ellipse({15, 11}, 11, 6.5f), body.Grown(-3));
    r.Fill(gloss, kWhite.WithAlpha(0.33f));
    r.Fill(Shape::Circle({10.5f, 9.5f}, 2.4f), kWhite.WithAlpha(0.8f));
}

const Color kCandy[8] = {Rgb(0xF2F4F8), kYellow, kBlue, kRed, kGreen, Rgb(0x2EC4B6), kBrown, kPurple};
// The tints the default skin is drawn with in the game.
const Color kClassic[8] = {Rgb(0xFFFFFF),         {1, 235 / 255.0f, 4 / 255.0f, 1},
                           {0, 0, 1, 1},          {1, 0, 0, 1},
                           {0, 1, 0, 1},          {0, 1, 1, 1},
                           {0.5f, 0.5f, 0.5f, 1}, {1, 0, 1, 1}};

// A T, an S and an L resting on a row, drawn with `cell` at 26 units.
void PaintShop(Raster& r, Color top, Color bottom, void (*cell)(Raster&, int)) {
    r.Shadow(Shape::RoundedRect(6, 6, 148, 148, 28), {0, 3}, 4, Rgb(0x1B2233, 0.18f));
    r.Fill(Shape::RoundedRect(6, 6, 148, 148, 28), Paint::Vertical(6, top, 154, bottom));
    struct At {
        int col, row, id;
    };
    const At cells[] = {{1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 0, 4}, {4, 0, 4}, {2, 0, 7},
                        {0, 2, 3}, {1, 2, 3}, {2, 2, 3}, {3, 2, 2}, {4, 2, 2}, {3, 1, 2}, {4, 1, 2}};
    const float size = 26, x0 = 80 - 2.5f * size, y0 = 44;
    for (const At& a : cells) {
        Place p(r, x0 + a.col * size, y0 + a.row * size, size / kCell);
        cell(r, a.id);
    }
}

void ClassicTinted(Raster& r, int id) {
    // The shop shows the default skin as the game tints it.
    Shape body = CellShape(4.5f);
    Color c = kClassic[id];
    r.Fill(body, Scaled(c, 0.62f));
    Shape face = Shape::RoundedRect(kInset + 3.2f, kInset + 2.4f, kCell - 2 * kInset - 6.4f,
                                    kCell - 2 * kInset - 7.0f, 3);
    r.Fill(face, Paint::Vertical(kInset + 2.4f, c, kCell - 6, Scaled(c, 0.9f)));
    r.Fill(Shape::Subtract(body, body.Moved({0, 1.8f})), Shade(c, 0.6f));
}

// An empty slot of the well: a faint sunk square, tiled over the well's background.
void PaintWellCell(Raster& r) {
    Shape slot = Shape::RoundedRect(1.5f, 1.5f, kCell - 3, kCell - 3, 5);
    r.Fill(slot, Rgb(0xE9ECF2));
    r.Fill(Shape::Subtract(slot, slot.Moved({0, 1.6f})), Rgb(0xDCE0E8));
}

void CandyCell(Raster& r, int id) {
    PaintCandy(r, kCandy[id]);
}

}  // namespace

void RegisterFallingArt(SpriteCatalog& catalog) {
    catalog.Register(Fitted("falling_well_cell", kCell, kCell, PaintWellCell));
    catalog.Register(Fitted("Block/default/Square", kCell, kCell, PaintClassic));
    for (int i = 1; i <= 7; ++i)
        catalog.Register(Fitted("Block/default/Square" + std::to_string(i), kCell, kCell, PaintClassic));
    for (int i = 0; i <= 7; ++i) {
        Color c = kCandy[i];
        std::string name = i == 0 ? "Block/Block2/Square" : "Block/Block2/Square" + std::to_string(i);
        catalog.Register(Fitted(name, kCell, kCell, [c](Raster& r) { PaintCandy(r, c); }));
    }
    catalog.Register(Fitted("BlockShopBg/BlockDefault", 160, 160,
                            [](Raster& r) { PaintShop(r, Rgb(0x2A2F3D), Rgb(0x161A23), ClassicTinted); }));
    catalog.Register(Fitted("BlockShopBg/BlockBlock2", 160, 160,
                            [](Raster& r) { PaintShop(r, Rgb(0x5468A8), Rgb(0x37457A), CandyCell); }));
}

}  // namespace tf
