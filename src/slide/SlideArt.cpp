#include "slide/SlideArt.h"

#include <algorithm>
#include <string>

#include "present/GameArtKit.h"

namespace tf::slideart {

namespace {

using namespace tf::art;

constexpr float kCell = 60;
constexpr float kBorder = 2;

// Three pictures per width; neighbouring widths share no colour at the same place in their lists.
const Color kWidthColours[5][3] = {
    {kYellow, kOrange, kGreen}, {kBlue, kPurple, kRed},  {kGreen, kOrange, kBlue},
    {kRed, kPurple, kYellow},   {kBlue, kBrown, kGreen},
};

std::string PictureName(int width, int i) {
    return "slide_brick" + std::to_string(width) + "_" + std::to_string(i);
}

// A brick's face: the whole bar bevelled, a soft sheen across its top half. The outline and the
// cell frames are separate pieces laid over it.
void PaintBrick(Raster& r, int width, Color colour) {
    float w = kCell * static_cast<float>(width);
    Shape body = Shape::RoundedRect(0, 0, w, kCell, kCornerRadius);
    Bevel(r, body, colour, 6);
    Shape sheen = Shape::RoundedRect(6, 5, w - 12, 20, 8);
    r.Fill(sheen, Paint::Vertical(5, kWhite.WithAlpha(0.28f), 25, kWhite.WithAlpha(0)));
}

// The cell outline shown on every part: a faint inset ring that lets the player count the cells.
void PaintFrame(Raster& r) {
    Shape outer = Shape::RoundedRect(7, 7, kCell - 14, kCell - 16, 7);
    r.Fill(Shape::Subtract(outer, outer.Grown(-2)), kWhite.WithAlpha(0.32f));
}

// One quarter of a rounded outline, kCornerRadius square, for the outer corner `which` of a brick:
// the ring's centre lies inside the brick.
void PaintCorner(Raster& r, const std::string& which) {
    const float s = kCornerRadius;
    bool left = which[1] == 'l', top = which[0] == 't';
    // Raster y points down: a top corner's centre is below it.
    Vec2 centre{left ? s : 0, top ? s : 0};
    Shape box = Shape::Rect(0, 0, s, s);
    Shape ring = Shape::Ring(centre, s, s - kBorder);
    r.Fill(Shape::Intersect(ring, box), kWhite);
}

void PaintSlot(Raster& r) {
    r.Fill(Shape::RoundedRect(3, 3, kCell - 6, kCell - 6, 9), kWhite);
}

// Three bricks tumbling off a stack: the game is over.
void PaintGameOver(Raster& r) {
    r.Fill(Shape::Circle({80, 80}, 78), Rgb(0xFDECEC));
    struct Bar {
        float x, y, w, angle;
        Color c;
    };
    const Bar bars[] = {{30, 104, 100, 0, kBlue}, {42, 76, 76, 0, kGreen}, {52, 44, 66, -0.32f, kOrange}};
    for (const Bar& b : bars) {
        Place p(r, b.x, b.y, 1, b.angle, {b.w / 2, 13});
        Bevel(r, Shape::RoundedRect(0, 0, b.w, 26, 7), b.c, 3.5f);
    }
    r.Fill(Shape::Capsule({110, 30}, {128, 48}, 3.5f), kDanger);
    r.Fill(Shape::Capsule({128, 30}, {110, 48}, 3.5f), kDanger);
}

// A full row glowing under a star: the level is complete.
void PaintComplete(Raster& r) {
    r.Fill(Shape::Circle({80, 80}, 78), Rgb(0xE8F7EF));
    Bevel(r, Shape::RoundedRect(22, 98, 116, 30, 8), kGreen, 4);
    r.Fill(RoundedStar({80, 62}, 34, 15, 5, 3), Paint::Vertical(28, Rgb(0xFFE28A), 96, kGold));
}

// A dashed line marking the top of the playable rows.
void PaintLimit(Raster& r) {
    for (float x = 0; x < 600; x += 24)
        r.Fill(Shape::RoundedRect(x + 2, 0, 14, 4, 2), kDanger.WithAlpha(0.7f));
}

}  // namespace

const std::vector<std::string>& Pictures(int width) {
    static const std::vector<std::vector<std::string>> lists = [] {
        std::vector<std::vector<std::string>> out(5);
        for (int w = 1; w <= 5; ++w)
            for (int i = 0; i < 3; ++i) out[static_cast<size_t>(w - 1)].push_back(PictureName(w, i));
        return out;
    }();
    return lists[static_cast<size_t>(std::clamp(width, 1, 5) - 1)];
}

int PictureSymbol(const std::string& picture) {
    // Symbols are numbered like the block colours.
    const Color byColour[] = {kRed, kGreen, kBlue, kPurple, kYellow, kOrange, kBrown};
    for (int w = 1; w <= 5; ++w)
        for (int i = 0; i < 3; ++i) {
            if (PictureName(w, i) != picture) continue;
            const Color c = kWidthColours[w - 1][i];
            for (int s = 0; s < 7; ++s)
                if (byColour[s] == c) return s;
        }
    return -1;
}

void Register(SpriteCatalog& catalog) {
    for (int w = 1; w <= 5; ++w)
        for (int i = 0; i < 3; ++i) {
            Color c = kWidthColours[w - 1][i];
            catalog.Register(Fitted(PictureName(w, i), kCell * static_cast<float>(w), kCell,
                                    [w, c](Raster& r) { PaintBrick(r, w, c); }));
        }
    catalog.Register(Fitted("slide_frame", kCell, kCell, PaintFrame));
    catalog.Register(Fitted("slide_slot", kCell, kCell, PaintSlot));
    for (const char* corner : kCorners) {
        std::string which = corner;
        catalog.Register(Fitted(std::string("slide_corner_outer_") + corner, kCornerRadius, kCornerRadius,
                                [which](Raster& r) { PaintCorner(r, which); }));
    }
    catalog.Register(Fitted("slide_gameover", 160, 160, PaintGameOver));
    catalog.Register(Fitted("slide_complete", 160, 160, PaintComplete));
    catalog.Register(Fitted("slide_limit", 600, 4, PaintLimit));
}

}  // namespace tf::slideart
