/*
 * Paints the larger pictures in fixed local frames and registers each under a sprite name.
 * RegisterPictures, at the end, hands the painters to Fitted with the frame size their coordinates
 * assume, and y grows downwards in all of them. A mode picture starts with PaintTile, then usually
 * lays a grid of faint empty cells and puts coloured blocks on top, so the order of the fills
 * decides what stays visible. The painters keep no state between calls; a Place changes the
 * raster's frame only until its scope ends.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "present/GameArtKit.h"

// Larger coloured pictures: medals, the tutorial hand, the mode list tiles and the logo plate.
namespace tf::art {
namespace {

constexpr float kDeg = kPi / 180;
const Color kShadow = Rgb(0x101828, 0.22f);

// A bevelled brick of any size; the corner radius follows the house 18 % of the short side.
void Brick(Raster& r, float x, float y, float w, float h, Color c) {
    // The gap comes from the short side, so a long brick keeps the margins of a single cell: 78 x
    // 26 and 26 x 26 both get 0.78 on each side.
    float gap = std::min(w, h) * 0.03f;
    Shape s =
        Shape::RoundedRect(x + gap, y + gap, w - 2 * gap, h - 2 * gap, 0.18f * (std::min(w, h) - 2 * gap));
    Bevel(r, s, c, std::min(w, h) * 0.07f);
}

// PaintBlock works in a 52 x 52 frame, so size / 52 fits it to the cell; a 26-unit cell is drawn
// at scale 0.5.
void Cell(Raster& r, float x, float y, float size, Color c) {
    Place p(r, x, y, size / 52);
    PaintBlock(r, c);
}

void EmptyCell(Raster& r, float x, float y, float size, float alpha) {
    float g = size * 0.03f;
    r.Fill(Shape::RoundedRect(x + g, y + g, size - 2 * g, size - 2 * g, 0.18f * size),
           kWhite.WithAlpha(alpha));
}

enum class Emblem { Star, Crown, Gem };

// One medal's look. PaintMedal derives the rim, face and emblem tones from `metal` with Shade, so
// a tier needs only two colours.
struct Tier {
    const char* name;
    Color metal;
    Color ribbon;
    Emblem emblem;
};

// Two strips slant towards each other and overlap near the bottom, the right one on top. They
// reach down to y = 50 while the medal's disc starts at y = 30, so the ribbon has to be painted
// before the disc that covers its ends.
void PaintRibbon(Raster& r, Color ribbon) {
    Shape left = RoundedPolygon({{18, 2}, {40, 2}, {58, 50}, {36, 50}}, 2.5f);
    Shape right = RoundedPolygon({{78, 2}, {56, 2}, {38, 50}, {60, 50}}, 2.5f);
    r.Fill(left, Shade(ribbon, -0.18f));
    r.Fill(Shape::Intersect(left, RoundedPolygon({{26, 0}, {32, 0}, {50, 52}, {44, 52}}, 0.5f)),
           Shade(ribbon, 0.25f));
    r.Fill(right, ribbon);
    r.Fill(Shape::Intersect(right, RoundedPolygon({{70, 0}, {64, 0}, {46, 52}, {52, 52}}, 0.5f)),
           Shade(ribbon, 0.4f));
}

Shape EmblemShape(Emblem e, Vec2 c) {
    switch (e) {
        case Emblem::Star:
            return RoundedStar(c, 14, 6.3f, 5, 1.6f);
        case Emblem::Crown:
            return RoundedPolygon({{c.x - 14, c.y + 9},
                                   {c.x - 15, c.y - 8},
                                   {c.x - 6.5f, c.y - 1},
                                   {c.x, c.y - 12},
                                   {c.x + 6.5f, c.y - 1},
                                   {c.x + 15, c.y - 8},
                                   {c.x + 14, c.y + 9}},
                                  1.8f);
        case Emblem::Gem:
            return RoundedPolygon({{c.x - 8, c.y - 10},
                                   {c.x + 8, c.y - 10},
                                   {c.x + 15, c.y - 3},
                                   {c.x, c.y + 14},
                                   {c.x - 15, c.y - 3}},
                                  1.5f);
    }
    // Reached only for a value outside the enum; a new emblem needs its own case above.
    return {};
}

void PaintMedal(Raster& r, const Tier& t) {
    PaintRibbon(r, t.ribbon);
    Vec2 c{48, 61};
    r.Shadow(Shape::Circle(c, 31), {0, 2.5f}, 3, kShadow);
    // The gradients span their own discs: 61 - 31 = 30 to 61 + 31 = 92 for the rim, 36 to 86 for
    // the face of radius 25. Moving the centre or changing a radius means changing these numbers
    // too.
    r.Fill(Shape::Circle(c, 31), Paint::Vertical(30, Shade(t.metal, 0.2f), 92, Shade(t.metal, -0.36f)));
    r.Fill(Shape::Circle(c, 25), Paint::Vertical(36, Shade(t.metal, 0.42f), 86, Shade(t.metal, -0.06f)));
    r.Fill(Shape::Ring(c, 22.5f, 21), Shade(t.metal, -0.22f).WithAlpha(0.5f));
    Vec2 ec{c.x, c.y + 0.5f};
    Shape emblem = EmblemShape(t.emblem, ec);
    r.Fill(emblem.Moved({0, 1.3f}), Shade(t.metal, -0.38f).WithAlpha(0.7f));
    r.Fill(emblem, Paint::Vertical(ec.y - 14, Shade(t.metal, 0.7f), ec.y + 14, Shade(t.metal, 0.3f)));
    // The facet lines repeat corner offsets of the gem in EmblemShape: the level line joins the
    // side corners at -3, and the slanted ones meet at 13, just above the tip at 14. Change both
    // places together.
    if (t.emblem == Emblem::Gem) {
        Color facet = Shade(t.metal, -0.1f).WithAlpha(0.55f);
        r.Fill(Shape::Capsule({ec.x - 15, ec.y - 3}, {ec.x + 15, ec.y - 3}, 0.7f), facet);
        r.Fill(Shape::Capsule({ec.x - 5, ec.y - 3}, {ec.x, ec.y + 13}, 0.7f), facet);
        r.Fill(Shape::Capsule({ec.x + 5, ec.y - 3}, {ec.x, ec.y + 13}, 0.7f), facet);
    }
    r.Fill(Shape::Arc(c, 27.8f, 2.6f, 198 * kDeg, 250 * kDeg), kWhite.WithAlpha(0.55f));
}

void PaintHand(Raster& r) {
    Place tilt(r, 0, 0, 1, -14 * kDeg, {48, 60});
    Shape index = Shape::Capsule({43, 16}, {43, 52}, 7.5f);
    Shape palm = Shape::RoundedRect(30, 45, 39, 36, 13);
    Shape thumb = Shape::Capsule({31, 73}, {41, 60}, 6);
    Shape fingers[] = {Shape::Capsule({51, 51}, {65, 51}, 6), Shape::Capsule({51, 61.5f}, {66, 61.5f}, 5.8f),
                       Shape::Capsule({51, 71.5f}, {64, 71.5f}, 5.4f)};
    Shape cuff = Shape::RoundedRect(34, 80, 31, 12, 3.5f);
    // Joining the parts first lets Grown(3) follow the outside of the whole hand, with no ink
    // lines between the fingers.
    Shape hand = Shape::Union({index, palm, thumb, fingers[0], fingers[1], fingers[2]});
    const Color crease = Rgb(0xB7BFCC);

    r.Shadow(Shape::Union({hand, cuff}).Grown(3), {0, 2.5f}, 3.5f, Rgb(0x000000, 0.25f));
    // Ink fills the grown shape and the white hand then covers its middle, which leaves a 3-unit
    // outline. The cuff is filled later, shrunk by 1, so its outline is 4 units wide.
    r.Fill(Shape::Union({hand, cuff}).Grown(3), kInk.WithAlpha(0.92f));
    r.Fill(hand, kWhite);
    // Thin creases inside the outline separate the parts; the hand stays one clean white shape.
    for (const Shape& f : fingers) {
        // The finger grown by 1.1 minus the finger itself is a thin band around it, and clipping
        // to the hand keeps that band off the ink outline. The white fill that follows wipes out
        // the part of an earlier finger's crease that crosses this one.
        r.Fill(Shape::Intersect(Shape::Subtract(f.Grown(1.1f), f), hand), crease);
        r.Fill(f, kWhite);
    }
    // Clipping to the palm shrunk by 1 keeps the thumb's crease inside the palm and short of its
    // edge.
    r.Fill(Shape::Intersect(Shape::Subtract(thumb.Grown(1.1f), thumb), palm.Grown(-1)), crease);
    r.Fill(thumb, kWhite);
    r.Fill(cuff.Grown(-1), Rgb(0xD3DAE6));
    r.Fill(Shape::RoundedRect(36, 82, 27, 2.5f, 1.2f), kWhite.WithAlpha(0.6f));
}

void PaintTile(Raster& r, Color top, Color bottom) {
    Shape tile = Shape::RoundedRect(6, 6, 188, 188, 40);
    r.Shadow(tile, {0, 4}, 5, kShadow);
    r.Fill(tile, Paint::Vertical(6, top, 194, bottom));
    // A soft sheen on the upper half keeps the flat colour from looking dull.
    r.Fill(Shape::Intersect(tile, Shape::Ellipse({100, 10}, 150, 80)), kWhite.WithAlpha(0.06f));
}

void Board(Raster& r, float x0, float y0, float size, int cols, int rows, float alpha) {
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) EmptyCell(r, x0 + col * size, y0 + row * size, size, alpha);
    }
}

struct Placed {
    int col, row;
    Color color;
};

// Columns and rows count from 0 at the top left and are taken as given, so a caller keeps them
// within the board it drew.
void Cells(Raster& r, float x0, float y0, float size, std::initializer_list<Placed> cells) {
    for (const Placed& p : cells) Cell(r, x0 + p.col * size, y0 + p.row * size, size, p.color);
}

// The application's icon: four big blocks on the accent tile, so it still reads at 16 pixels.
void PaintAppIcon(Raster& r) {
    PaintTile(r, Rgb(0x4F8DF5), Rgb(0x2F5FCF));
    const float s = 62, x0 = 38, y0 = 38;
    Cells(r, x0, y0, s, {{0, 0, kRed}, {1, 0, kYellow}, {0, 1, kGreen}, {1, 1, kPurple}});
}

void ModeClassic(Raster& r) {
    PaintTile(r, Rgb(0x5F95F2), Rgb(0x3C67D2));
    // Six cells of 26 take 156 units, and 22 + 156 + 22 = 200 centres the board in the frame. The
    // other 6 x 6 boards use the same numbers.
    const float s = 26, x0 = 22, y0 = 22;
    Board(r, x0, y0, s, 6, 6, 0.16f);
    Cells(r, x0, y0, s,
          {{0, 3, kOrange},
           {0, 4, kOrange},
           {0, 5, kOrange},
           {1, 5, kOrange},
           {2, 1, kYellow},
           {3, 1, kYellow},
           {4, 1, kYellow},
           {5, 1, kYellow},
           {4, 4, kRed},
           {5, 4, kRed},
           {4, 5, kRed},
           {5, 5, kRed},
           {2, 3, kGreen},
           {2, 4, kGreen},
           {3, 4, kGreen},
           {0, 0, kPurple}});
}

void ModePlus(Raster& r) {
    PaintTile(r, Rgb(0xA184F3), Rgb(0x6C4BD6));
    const float s = 26, x0 = 22, y0 = 22;
    Board(r, x0, y0, s, 6, 6, 0.16f);
    // The arms reach one cell each way, so on this board c and rw must lie between 1 and 4. The
    // plus at (4, 3) covers columns 3 to 5 and rows 2 to 4.
    auto plus = [&](int c, int rw, Color col) {
        Cells(r, x0, y0, s,
              {{c, rw - 1, col}, {c - 1, rw, col}, {c, rw, col}, {c + 1, rw, col}, {c, rw + 1, col}});
    };
    plus(1, 1, kYellow);
    plus(4, 3, kGreen);
    plus(1, 4, kOrange);
}

// The hands scale with `radius`, but the ticks have a fixed inset and length: at 48 the long ones
// run from 38 in to 32. The radius must stay well above 16, where they would reach the centre.
void Clock(Raster& r, Vec2 c, float radius) {
    r.Fill(Shape::RoundedRect(c.x - 7, c.y - radius - 12, 14, 12, 3), Rgb(0xE3E8F0));
    r.Fill(Shape::Capsule(Polar(c, radius + 2, -50 * kDeg), Polar(c, radius + 8, -50 * kDeg), 4),
           Rgb(0xE3E8F0));
    r.Shadow(Shape::Circle(c, radius), {0, 3}, 4, kShadow);
    r.Fill(Shape::Circle(c, radius), Paint::Vertical(c.y - radius, kWhite, c.y + radius, Rgb(0xE3E8F0)));
    r.Fill(Shape::Circle(c, radius - 6), kWhite);
    for (int i = 0; i < 12; ++i) {
        float a = i * kPi / 6;
        float len = i % 3 == 0 ? 6.0f : 3.5f;
        r.Fill(Shape::Capsule(Polar(c, radius - 10, a), Polar(c, radius - 10 - len, a), 1.6f), Rgb(0x9AA3B5));
    }
    r.Fill(Shape::Capsule(c, Polar(c, radius * 0.45f, -120 * kDeg), 3), kInk);
    r.Fill(Shape::Capsule(c, Polar(c, radius * 0.68f, -20 * kDeg), 2.2f), kDanger);
    r.Fill(Shape::Circle(c, 4.5f), kInk);
}

void ModeTimer(Raster& r) {
    PaintTile(r, Rgb(0x43CDA4), Rgb(0x22997A));
    const float s = 26, x0 = 22, y0 = 22;
    Board(r, x0, y0, s, 6, 6, 0.16f);
    Cells(r, x0, y0, s,
          {{0, 5, kBlue},
           {1, 5, kBlue},
           {2, 5, kYellow},
           {3, 5, kYellow},
           {4, 5, kRed},
           {5, 5, kPurple},
           {0, 4, kOrange},
           {1, 4, kOrange},
           {5, 4, kPurple},
           {0, 3, kOrange}});
    Clock(r, {112, 86}, 48);
}

void ModeBomb(Raster& r) {
    PaintTile(r, Rgb(0xFF8A6B), Rgb(0xE0524A));
    const float s = 26, x0 = 22, y0 = 22;
    Board(r, x0, y0, s, 6, 6, 0.16f);
    Cells(r, x0, y0, s,
          {{0, 5, kBlue},
           {1, 5, kYellow},
           {2, 5, kYellow},
           {3, 5, kGreen},
           {4, 5, kPurple},
           {5, 5, kPurple},
           {0, 4, kBlue},
           {4, 4, kGreen},
           {5, 4, kYellow},
           {5, 3, kBlue}});
    // From here on coordinates are those of PaintDynamiteStick's 52 x 52 frame, enlarged 2.9 times
    // and tilted about (26, 30). The shadow's 20 x 31 shape therefore comes out about 58 x 90 and
    // turns with the stick.
    Place p(r, 26, 10, 2.9f, -12 * kDeg, {26, 30});
    r.Shadow(Shape::RoundedRect(16, 15, 20, 31, 5), {1, 1.5f}, 2, kShadow);
    PaintDynamiteStick(r);
}

void ModeColor(Raster& r) {
    PaintTile(r, Rgb(0x4A5A8E), Rgb(0x2C3768));
    const float s = 26, x0 = 22, y0 = 22;
    const Color bands[] = {kRed, kOrange, kYellow, kGreen, kBlue, kPurple};
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            // Two neighbouring diagonals share a colour: col + row of 0 or 1 gives red, 4 or 5
            // gives yellow, and the far corner, 10 / 2 = 5, gives purple.
            int band = std::min(5, (col + row) / 2);
            // Diagonals 4 and 9 are left empty, except that row > 0 keeps the top row whole, so
            // (4, 0) stays filled.
            if ((col + row) % 5 == 4 && row > 0) {
                EmptyCell(r, x0 + col * s, y0 + row * s, s, 0.14f);
            } else {
                Cell(r, x0 + col * s, y0 + row * s, s, bands[band]);
            }
        }
    }
}

void ModeHexa(Raster& r) {
    PaintTile(r, Rgb(0x56BBF7), Rgb(0x2D8CDD));
    const float w = 40, h = 34.64f;  // flat-topped hexes, 40 wide
    const Color colours[] = {kYellow, kRed, kGreen, kPurple, kOrange};
    int k = 0;
    for (int q = -2; q <= 2; ++q) {
        // q numbers the columns and rr the cells along a slanted axis. Trimming rr by q gives
        // columns of 3, 4, 5, 4 and 3 cells, a hexagon of 19.
        for (int rr = std::max(-2, -q - 2); rr <= std::min(2, -q + 2); ++rr) {
            float cx = 100 + q * w * 0.75f;
            float cy = 100 + (rr + q * 0.5f) * h;
            // The result depends on the column alone, because rr * 3 never changes the remainder:
            // q = -2 and q = 1 stay empty, which leaves 12 filled cells.
            bool filled = (q * 7 + rr * 3 + 11) % 3 != 0;
            if (filled) {
                // The middle of PaintHex's 60 x 52 frame is (30, 26). Subtracting that point,
                // scaled by 40 / 60, puts the middle on (cx, cy).
                Place p(r, cx - 30 * (w / 60), cy - 26 * (w / 60), w / 60);
                PaintHex(r, colours[k++ % 5], false);
            } else {
                r.Fill(HexShape({cx, cy}, h / 2 - 1.5f, 3), kWhite.WithAlpha(0.2f));
            }
        }
    }
}

void ModePop(Raster& r) {
    PaintTile(r, Rgb(0xF67BA8), Rgb(0xD54A82));
    const Color colours[] = {kYellow, kBlue, kGreen, kPurple, kRed, kYellow, kGreen, kBlue, kRed};
    const float s = 52;
    for (int i = 0; i < 9; ++i) {
        // i / 3 must stay an integer division, done before the cast, to give the row: i = 5 is
        // column 2, row 1, at (126, 74).
        float x = 22 + (i % 3) * s, y = 22 + static_cast<float>(i / 3) * s;
        Place p(r, x, y, s / 64);
        PaintStarTile(r, colours[i], i == 4);
    }
}

void ModeSlide(Raster& r) {
    PaintTile(r, Rgb(0xF8CD55), Rgb(0xEA9F2C));
    const float s = 26, x0 = 22, y0 = 22;
    struct Run {
        int col, row, len;
        Color color;
    };
    // Lengths are in cells. Each run ends by column 6 and none overlap in a row; row 0 fills
    // columns 0 to 1 and 3 to 5, so column 2 shows the empty board.
    const Run runs[] = {{0, 0, 2, kBlue},  {3, 0, 3, kPurple}, {1, 1, 3, kRed},    {4, 1, 1, kGreen},
                        {0, 2, 1, kGreen}, {2, 2, 4, kOrange}, {0, 3, 2, kPurple}, {2, 3, 2, kBlue},
                        {0, 4, 3, kRed},   {4, 4, 2, kGreen},  {0, 5, 4, kBlue},   {5, 5, 1, kRed}};
    Board(r, x0, y0, s, 6, 6, 0.18f);
    for (const Run& run : runs) Brick(r, x0 + run.col * s, y0 + run.row * s, run.len * s, s, run.color);
    // Arrows beside the row that is sliding.
    r.Fill(ArrowHead({x0 + 1 * s - 6, y0 + 2.5f * s}, kPi, 9, 13, 1.5f), kWhite.WithAlpha(0.9f));
    // Adding 0.5 centres the arrow on its row, here row 1. The tip lies at 22 + 156 + 4 = 182,
    // just past the board's edge at 178.
    r.Fill(ArrowHead({x0 + 6 * s + 4, y0 + 1.5f * s}, 0, 9, 13, 1.5f), kWhite.WithAlpha(0.9f));
}

void ModeTetris(Raster& r) {
    PaintTile(r, Rgb(0x5D72B8), Rgb(0x35437A));
    const float s = 22, x0 = 34, y0 = 20;
    Board(r, x0, y0, s, 6, 7, 0.1f);
    Cells(r, x0, y0, s,
          {{0, 6, kGreen},
           {1, 6, kGreen},
           {2, 6, kBlue},
           {4, 6, kYellow},
           {5, 6, kYellow},
           {0, 5, kGreen},
           {1, 5, kRed},
           {4, 5, kYellow},
           {5, 5, kOrange},
           {0, 4, kRed},
           {5, 4, kOrange}});
    // The falling T with its landing ghost.
    for (Vec2 g : {Vec2{2, 5}, Vec2{3, 5}, Vec2{3, 6}, Vec2{3, 4}}) {
        r.Fill(
            Shape::Subtract(Shape::RoundedRect(x0 + g.x * s + 1.5f, y0 + g.y * s + 1.5f, s - 3, s - 3, 4),
                            Shape::RoundedRect(x0 + g.x * s + 3.5f, y0 + g.y * s + 3.5f, s - 7, s - 7, 2.5f)),
            kWhite.WithAlpha(0.5f));
    }
    // The same T four rows above its ghost, (2, 1) matching (2, 5), so moving or reshaping one
    // means changing the other.
    Cells(r, x0, y0, s, {{2, 1, kPurple}, {3, 1, kPurple}, {3, 0, kPurple}, {3, 2, kPurple}});
}

void ModeJigsaw(Raster& r) {
    PaintTile(r, Rgb(0x58CD95), Rgb(0x2B9C68));
    const float w = 32, h = w * 0.8660254f;
    const Vec2 board{98, 106};
    // A hexagon board of 19 cells cut into six pieces by sector (plus the centre); one piece is
    // lifted out of its place to show that the board is a puzzle.
    struct Hex {
        Vec2 centre;
        int piece;
    };
    std::vector<Hex> hexes;
    for (int q = -2; q <= 2; ++q) {
        for (int rr = std::max(-2, -q - 2); rr <= std::min(2, -q + 2); ++rr) {
            Vec2 c{q * w * 0.75f, (rr + q * 0.5f) * h};
            int piece = 0;
            if (q != 0 || rr != 0) {
                // Adding pi shifts the atan2 range to 0 to 360 degrees. Six cells of the outer
                // ring lie exactly on multiples of 60, and the extra degree moves them off the
                // border so that rounding can't decide their piece.
                float a = std::atan2(c.y, c.x) + kPi + 1 * kDeg;
                // The cell q = 1, rr = -1 lies at -30 degrees, so a is 151 degrees and the piece 1
                // + 2 = 3. A cell at 180 gives 361 degrees and sector 6, which % 6 folds back to
                // 0. Each sector gets three cells.
                piece = 1 + static_cast<int>(a / (kPi / 3)) % 6;
            }
            hexes.push_back({board + c, piece});
        }
    }
    const Color pieces[] = {kWhite, kYellow, kRed, kBlue, kOrange, kPurple, kBrown};
    const int lifted = 3;  // the upper right one, lifted up and outwards
    const Vec2 lift{13, -9};
    auto hexAt = [&](Vec2 c, Color colour) {
        Place p(r, c.x - 30 * (w / 60), c.y - 26 * (w / 60), w / 60);
        PaintHex(r, colour, false);
    };
    for (const Hex& hx : hexes) {
        if (hx.piece == lifted) {
            r.Fill(HexShape(hx.centre, h / 2 - 1.5f, 3), Rgb(0x1B5E3F, 0.35f));
        } else {
            hexAt(hx.centre, hx.piece == 0 ? Rgb(0xF2F4F8) : pieces[hx.piece]);
        }
    }
    std::vector<Shape> shadow;
    for (const Hex& hx : hexes) {
        // The full h / 2, without the 1.5 margin used for the hollows, makes neighbouring hexes
        // meet, so the piece casts one shadow without gaps.
        if (hx.piece == lifted) shadow.push_back(HexShape(hx.centre + lift, h / 2, 3));
    }
    // Drawn after the resting cells and before the lifted ones, so the shadow falls on the board
    // and not on the piece itself.
    r.Shadow(Shape::Union(shadow), {-2, 8}, 5, kShadow);
    for (const Hex& hx : hexes) {
        if (hx.piece == lifted) hexAt(hx.centre + lift, pieces[lifted]);
    }
}

void Sparkle(Raster& r, Vec2 c, float size, float alpha) {
    r.Fill(RoundedStar(c, size, size * 0.3f, 4, size * 0.08f), kWhite.WithAlpha(alpha));
}

void PaintLogo(Raster& r) {
    Shape plate = Shape::RoundedRect(8, 8, 464, 144, 44);
    r.Shadow(plate, {0, 5}, 6, kShadow);
    r.Fill(plate, Paint::Horizontal(8, Rgb(0x3B82F6), 472, Rgb(0x8E6CEF)));
    r.Fill(plate, Paint::Vertical(8, kWhite.WithAlpha(0.14f), 80, kWhite.WithAlpha(0)));
    // The plate minus a copy moved down by 4 leaves a thin band along the top edge, the light rim.
    r.Fill(Shape::Subtract(plate, plate.Moved({0, 4})), kWhite.WithAlpha(0.22f));
    const float s = 30;
    {
        // The braces end this frame before the next begins; otherwise the right cluster would be
        // placed inside the left one's tilted frame.
        Place left(r, 30, 40, 1, -10 * kDeg, {45, 40});
        Cells(r, 0, 0, s, {{0, 0, kRed}, {1, 0, kYellow}, {0, 1, kOrange}, {1, 1, kGreen}, {2, 1, kBlue}});
    }
    {
        Place right(r, 360, 30, 1, 10 * kDeg, {45, 50});
        Cells(r, 0, 0, s, {{2, 0, kYellow}, {0, 1, kOrange}, {1, 1, kBlue}, {2, 1, kRed}, {1, 2, kGreen}});
    }
    Sparkle(r, {138, 34}, 9, 0.9f);
    Sparkle(r, {350, 128}, 7, 0.8f);
    Sparkle(r, {120, 124}, 5, 0.6f);
    Sparkle(r, {448, 30}, 5, 0.6f);
}

}  // namespace

void RegisterPictures(SpriteCatalog& catalog) {
    const Tier tiers[] = {
        {"medal_bronze", Rgb(0xD28A52), kGreen, Emblem::Star},
        {"medal_silver", Rgb(0xBCC5D2), kBlue, Emblem::Star},
        {"medal_gold", kGold, kRed, Emblem::Star},
        {"medal_platinum", Rgb(0xA9E3E4), kPurple, Emblem::Crown},
        {"medal_diamond", Rgb(0x7CC8FF), Rgb(0x3456C8), Emblem::Gem},
    };
    // The lambda copies the tier because `tiers` ends with this function, and a painter called
    // after that would read a dead reference.
    for (const Tier& t : tiers)
        catalog.Register(Fitted(t.name, 96, 96, [t](Raster& r) { PaintMedal(r, t); }));
    catalog.Register(Fitted("hand", 96, 96, PaintHand));

    struct Mode {
        const char* name;
        void (*paint)(Raster&);
    };
    const Mode modes[] = {{"mode_classic", ModeClassic}, {"mode_plus", ModePlus},
                          {"mode_timer", ModeTimer},     {"mode_bomb", ModeBomb},
                          {"mode_color", ModeColor},     {"mode_hexa", ModeHexa},
                          {"mode_pop", ModePop},         {"mode_slide", ModeSlide},
                          {"mode_tetris", ModeTetris},   {"mode_jigsaw", ModeJigsaw}};
    // The frame has to stay 200 x 200, since PaintTile and the boards have that size built into
    // their numbers.
    for (const Mode& m : modes) catalog.Register(Fitted(m.name, 200, 200, m.paint));
    catalog.Register(Fitted("logo", 480, 160, PaintLogo));
    catalog.Register(Fitted("app_icon", 200, 200, PaintAppIcon));
}

}  // namespace tf::art
