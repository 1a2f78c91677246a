/*
 * Registers every group of sprites and holds the drawing helpers those groups share. A painter
 * works in fixed design units; Fitted and Sliced wrap it in a SpriteDef whose draw callback
 * creates an image of the requested pixel size, sets the scale and runs the painter. Rounded
 * outlines such as stars, hexagons and arrow heads all come down to RoundedPolygon. Coordinates
 * grow downwards, so angles run clockwise from the right and -kPi / 2 points up.
 */
#include "present/GameArt.h"

#include <algorithm>
#include <cmath>

#include "present/ColorSymbols.h"
#include "present/GameArtKit.h"

namespace tf {

void RegisterGameArt(SpriteCatalog& catalog) {
    art::RegisterBlocks(catalog);
    art::RegisterInterface(catalog);
    art::RegisterIcons(catalog);
    art::RegisterPictures(catalog);
    art::RegisterThemes(catalog);
    ColorSymbols::Register(catalog);
}

namespace art {

// The names become sprite names in RegisterBlocks. The order differs from the symbol numbering in
// ColorSymbols, so an index into this list is not a symbol number.
const std::vector<NamedColour>& BlockColours() {
    static const std::vector<NamedColour> colours = {
        {"red", kRed},   {"orange", kOrange}, {"yellow", kYellow}, {"green", kGreen},
        {"blue", kBlue}, {"purple", kPurple}, {"brown", kBrown},
    };
    return colours;
}

const std::vector<NamedColour>& StarColours() {
    static const std::vector<NamedColour> colours = {
        {"red", Rgb(0xF25C5C)},    {"green", Rgb(0x45C97F)},  {"blue", Rgb(0x3DA5FA)},
        {"purple", Rgb(0x9A6BF5)}, {"yellow", Rgb(0xF8C23A)},
    };
    return colours;
}

// The sign picks the direction: 0.45 lightens by 0.45 and -0.24 darkens by 0.24.
Color Shade(Color c, float amount) {
    return amount >= 0 ? Raster::Lighter(c, amount) : Raster::Darker(c, -amount);
}

// Channels are capped at 1 so that brightening cannot overflow; alpha stays as it was.
Color Scaled(Color c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

Vec2 Polar(Vec2 centre, float radius, float angle) {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

Shape Poly(std::vector<Vec2> points) {
    return Shape::Polygon(std::move(points));
}

Shape RoundedPolygon(std::vector<Vec2> points, float radius) {
    size_t n = points.size();
    // Fewer than three points have no inside to move towards, and without a radius there is
    // nothing to round.
    if (n < 3 || radius <= 0) return Poly(std::move(points));
    float area = 0;
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        area += points[j].x * points[i].y - points[i].x * points[j].y;
    // The sum above is twice the signed area, so its sign tells which way the points wind and lets
    // callers list them in either order. The square (0,0), (10,0), (10,10), (0,10) gives 200, and
    // its first edge then gets the normal (0,1), which points inside.
    float side = area > 0 ? 1.0f : -1.0f;
    auto inward = [&](Vec2 a, Vec2 b) {
        Vec2 e = b - a;
        float len = e.Length();
        // Two equal neighbouring points make an edge without a direction; a zero normal avoids
        // dividing by zero.
        if (len <= 0) return Vec2{};
        return Vec2{-e.y * side / len, e.x * side / len};
    };
    // Every edge moves in by the radius (a mitred offset); growing back by the radius then rounds
    // each corner with exactly that radius.
    std::vector<Vec2> inset(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = points[(i + n - 1) % n], cur = points[i], next = points[(i + 1) % n];
        Vec2 n1 = inward(prev, cur), n2 = inward(cur, next);
        // k is 1 plus the cosine of the angle between the two normals. At a right angle it is 1,
        // so with radius 2 the corner (10,0) of that square moves to (8,2). At a needle-sharp
        // corner the normals nearly cancel and k nears 0, so such a corner stays where it is
        // instead of shooting far away.
        float k = 1 + n1.x * n2.x + n1.y * n2.y;
        inset[i] = k > 1e-3f ? cur + (n1 + n2) * (radius / k) : cur;
    }
    return Poly(std::move(inset)).Grown(radius);
}

Shape RegularPolygon(Vec2 centre, float circumradius, int sides, float rotation, float rounding) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i)
        pts.push_back(Polar(centre, circumradius, rotation + 2 * kPi * i / sides));
    return RoundedPolygon(std::move(pts), rounding);
}

Shape RoundedStar(Vec2 centre, float outer, float inner, int points, float rounding) {
    std::vector<Vec2> pts;
    // Even steps are tips and odd steps are notches, beginning with a tip at the top. Five points
    // make ten corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        pts.push_back(Polar(centre, i % 2 == 0 ? outer : inner, -kPi / 2 + kPi * i / points));
    }
    return RoundedPolygon(std::move(pts), rounding);
}

Shape ArrowHead(Vec2 tip, float angle, float length, float width, float rounding) {
    // The negative length walks back from the tip. Tip (9,23), angle kPi and length 13 put the
    // middle of the base at (22,23).
    Vec2 back = Polar(tip, -length, angle);
    Vec2 side = {-std::sin(angle) * width / 2, std::cos(angle) * width / 2};
    return RoundedPolygon({tip, back + side, back - side}, rounding);
}

Shape HexShape(Vec2 centre, float apothem, float rounding) {
    // Dividing by cos(30 degrees) turns the centre-to-edge distance into the centre-to-corner
    // distance: 24.5 becomes about 28.3. Rotation 0 puts corners at the far left and right, so the
    // top and bottom are flat.
    return RegularPolygon(centre, apothem / std::cos(kPi / 6), 6, 0, rounding);
}

Place::Place(Raster& r, float x, float y, float scale, float rotation, Vec2 pivot)
    : raster_(r), saved_(r.GetTransform()) {
    using T = Raster::Transform;
    // The rotation comes first, so the pivot is given in the painter's own units, before scaling
    // and moving. Adding the saved transform last lets placements nest.
    T local = T::Rotate(rotation, pivot).Then(T::Scale(scale, scale)).Then(T::Translate(x, y));
    r.SetTransform(local.Then(saved_));
}

// The transform comes back when the object leaves its scope, so it must be a named local that
// lives as long as the drawing it should affect.
Place::~Place() {
    raster_.SetTransform(saved_);
}

// The dark base is filled first and stays visible only as a strip of the given depth along the
// bottom. For a cell ending at y 50.5 with depth 3.5, the face ends at 47.
void Bevel(Raster& r, const Shape& shape, Color color, float depth) {
    Raster::Box b = shape.Bounds();
    r.Fill(shape, Shade(color, -0.24f));
    Shape face = Shape::Intersect(shape, shape.Moved({0, -depth}));
    // The face's middle lands on the colour itself.
    r.Fill(face, Paint::Vertical(b.y0, Scaled(color, 1.1f), b.y1 - depth, Scaled(color, 0.92f)));
    // The shape minus itself moved down leaves a crescent along the top edge.
    Shape rim = Shape::Subtract(shape, shape.Moved({0, depth * 0.55f}));
    r.Fill(rim, Shade(color, 0.45f).WithAlpha(0.85f));
}

SpriteDef Fitted(std::string name, float w, float h, std::function<void(Raster&)> paint) {
    SpriteDef def;
    def.name = std::move(name);
    def.width = w;
    def.height = h;
    def.draw = [w, h, paint = std::move(paint)](int pw, int ph) {
        // A size of zero or less gives an empty image and the painter does not run.
        if (pw <= 0 || ph <= 0) return PixelImage();
        PixelImage img(pw, ph);
        Raster r(img);
        r.FitUnits(w, h);
        paint(r);
        return img;
    };
    return def;
}

SpriteDef Sliced(std::string name, float w, float h, float border,
                 std::function<void(Raster&, float, float)> paint) {
    SpriteDef def;
    def.name = std::move(name);
    def.width = w;
    def.height = h;
    def.borderL = def.borderT = def.borderR = def.borderB = border;
    def.draw = [w, h, paint = std::move(paint)](int pw, int ph) {
        if (pw <= 0 || ph <= 0) return PixelImage();
        PixelImage img(pw, ph);
        Raster r(img);
        // The smaller ratio sets one scale for both axes, so corners keep their proportions, and
        // the painter receives the stretched size in units. A 160 by 88 sprite asked for at 320 by
        // 88 pixels gets scale 1 and is painted as 320 by 88.
        float s = std::min(pw / w, ph / h);
        r.SetTransform(Raster::Transform::Scale(s, s));
        paint(r, pw / s, ph / s);
        return img;
    };
    return def;
}

}  // namespace art
}  // namespace tf
