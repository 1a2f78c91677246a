/*
 * Draws each interface icon with a small painter function and registers them all from one table of
 * names and painters. Painters build their glyph from capsules, arcs and rounded polygons, and cut
 * holes by subtracting shapes, so the background shows through. Angles are in degrees times kDeg,
 * with 0 to the right and 90 pointing down.
 */
#include <cmath>

#include "present/GameArtKit.h"

// Icons are white glyphs on a 64-unit square, drawn to be tinted. Strokes are 7 units wide with
// round ends, so every glyph has the same weight and soft corners.
namespace tf::art {
namespace {

// Shape::Capsule takes this half width, while Shape::Arc takes the full width, so arcs pass 2 *
// kStroke to match the lines.
constexpr float kStroke = 3.6f;  // half the stroke width
constexpr float kDeg = kPi / 180;

Shape Line(Vec2 a, Vec2 b, float half = kStroke) {
    return Shape::Capsule(a, b, half);
}

// A stroked arc with an arrow head on its `to` end, pointing the way the arc runs (clockwise).
void ArcArrow(Raster& r, Vec2 c, float radius, float fromDeg, float toDeg) {
    r.Fill(Shape::Arc(c, radius, 2 * kStroke, fromDeg * kDeg, toDeg * kDeg), kWhite);
    float end = toDeg * kDeg;
    Vec2 base = Polar(c, radius, end);
    // A quarter turn past the end angle is the direction in which the arc is travelling there. The
    // tip lies 10 units ahead and the head is 15 long, so its base reaches 5 units back over the
    // stroke and hides the arc's end.
    float dir = end + kPi / 2;
    r.Fill(ArrowHead(Polar(base, 10, dir), dir, 15, 22, 2), kWhite);
}

Shape Speaker(float x) {
    // The cone starts 4 units inside the box, so the two parts join without a seam. At x = 9 the
    // speaker spans 9 to 30.
    return Shape::Union({Shape::RoundedRect(x, 24, 12, 16, 3),
                         RoundedPolygon({{x + 8, 24}, {x + 21, 12}, {x + 21, 52}, {x + 8, 40}}, 3)});
}

void Pause(Raster& r) {
    r.Fill(Shape::RoundedRect(16, 13, 12, 38, 4), kWhite);
    r.Fill(Shape::RoundedRect(36, 13, 12, 38, 4), kWhite);
}

void Play(Raster& r) {
    // The box runs from x 20 to 53, right of the middle, but the triangle's centre of mass is at x
    // 31, so it looks centred.
    r.Fill(RoundedPolygon({{20, 11}, {53, 32}, {20, 53}}, 5), kWhite);
}

void SoundOn(Raster& r) {
    r.Fill(Speaker(9), kWhite);
    // Both waves share one centre and open to the right. They are about 6.1 units wide, slightly
    // thinner than other strokes, which keeps a gap of nearly 4 units between them.
    r.Fill(Shape::Arc({31, 32}, 9, 2 * kStroke * 0.85f, -50 * kDeg, 50 * kDeg), kWhite);
    r.Fill(Shape::Arc({31, 32}, 19, 2 * kStroke * 0.85f, -48 * kDeg, 48 * kDeg), kWhite);
}

void SoundOff(Raster& r) {
    // The speaker stands exactly where SoundOn puts it, so switching between the two icons does
    // not make it jump.
    r.Fill(Speaker(9), kWhite);
    r.Fill(Line({38, 25}, {52, 39}, 3.2f), kWhite);
    r.Fill(Line({38, 39}, {52, 25}, 3.2f), kWhite);
}

void Music(Raster& r) {
    for (Vec2 head : {Vec2{20, 47}, Vec2{44, 42}}) {
        // Each note head turns about its own centre. The placement ends with each pass of the
        // loop, so the stems and the beam below are drawn upright.
        Place p(r, 0, 0, 1, -22 * kDeg, head);
        r.Fill(Shape::Ellipse(head, 8.5f, 6.5f), kWhite);
    }
    // The stem's right edge at 28.5 matches the head's reach before tilting, 20 + 8.5; the second
    // stem ends at 52.5 = 44 + 8.5 in the same way.
    r.Fill(Shape::RoundedRect(23.5f, 17, 5, 31, 1.5f), kWhite);
    r.Fill(Shape::RoundedRect(47.5f, 12, 5, 31, 1.5f), kWhite);
    r.Fill(RoundedPolygon({{23.5f, 16}, {52.5f, 10}, {52.5f, 19}, {23.5f, 25}}, 1.5f), kWhite);
}

void Home(Raster& r) {
    Shape house = Shape::Union(
        {RoundedPolygon({{32, 7}, {58, 31}, {6, 31}}, 4), Shape::RoundedRect(13, 24, 38, 31, 4)});
    // The door runs down to y 60 while the walls end at 55, so it is open at the bottom and its
    // lower rounded corners never show.
    r.Fill(Shape::Subtract(house, Shape::RoundedRect(26.5f, 38, 11, 22, 3)), kWhite);
}

void Retry(Raster& r) {
    // The arc covers 280 degrees; the remaining 80 leave room for the arrow head.
    ArcArrow(r, {31, 33}, 17, 10, 290);
}

void Share(Raster& r) {
    Vec2 a{44, 15}, b{19, 32}, c{44, 49};
    r.Fill(Line(a, b, 2.8f), kWhite);
    r.Fill(Line(c, b, 2.8f), kWhite);
    for (Vec2 p : {a, b, c}) r.Fill(Shape::Circle(p, 8), kWhite);
}

void Trophy(Raster& r) {
    // The bowl is a box joined to the lower half of an ellipse of the same width. They overlap
    // between y 24 and 25, so no line shows between them.
    Shape bowl =
        Shape::Union({Shape::RoundedRect(16, 9, 32, 16, 2.5f),
                      Shape::Intersect(Shape::Ellipse({32, 24}, 16, 15), Shape::Rect(0, 24, 64, 40))});
    r.Fill(bowl, kWhite);
    r.Fill(Shape::Arc({16, 20}, 7.5f, 4.5f, 90 * kDeg, 270 * kDeg), kWhite);
    r.Fill(Shape::Arc({48, 20}, 7.5f, 4.5f, -90 * kDeg, 90 * kDeg), kWhite);
    r.Fill(Shape::RoundedRect(28.5f, 36, 7, 10, 1), kWhite);
    r.Fill(Shape::RoundedRect(19, 44, 26, 10, 3), kWhite);
}

void Gear(Raster& r) {
    Vec2 c{32, 32};
    std::vector<Shape> parts = {Shape::Circle(c, 18)};
    // Eight teeth stand 45 degrees apart. Each starts 12 units from the centre, well inside the
    // disc of radius 18, and narrows from 11 units to 9 at its outer end.
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        Vec2 along{std::cos(a), std::sin(a)}, across{-std::sin(a), std::cos(a)};
        Vec2 in = c + along * 12, out = c + along * 26;
        parts.push_back(RoundedPolygon(
            {in - across * 5.5f, out - across * 4.5f, out + across * 4.5f, in + across * 5.5f}, 2));
    }
    // The hole is cut after the parts are joined, so no tooth can cover it.
    r.Fill(Shape::Subtract(Shape::Union(parts), Shape::Circle(c, 7.5f)), kWhite);
}

void Hammer(Raster& r) {
    // The hammer is drawn upright and the whole of it is turned 40 degrees about the middle of the
    // icon.
    Place p(r, 0, 0, 1, 40 * kDeg, {32, 32});
    r.Fill(Shape::RoundedRect(28, 20, 8, 38, 3.5f), kWhite);
    r.Fill(RoundedPolygon({{12, 9}, {44, 9}, {52, 13}, {52, 21}, {44, 25}, {12, 25}}, 3), kWhite);
}

void Undo(Raster& r) {
    r.Fill(ArrowHead({9, 23}, kPi, 13, 21, 2), kWhite);
    r.Fill(Line({20, 23}, {37, 23}), kWhite);
    // The half circle runs from (37,23) to (37,51), exactly where the two straight lines begin.
    r.Fill(Shape::Arc({37, 37}, 14, 2 * kStroke, -90 * kDeg, 90 * kDeg), kWhite);
    r.Fill(Line({37, 51}, {24, 51}), kWhite);
}

void Lock(Raster& r) {
    r.Fill(Shape::Arc({32, 25}, 11, 6.5f, 180 * kDeg, 360 * kDeg), kWhite);
    // The legs continue the arc: its centre line is at x 32 - 11 = 21, and half of 6.5 to the left
    // gives 17.75. They reach y 33, below the top of the body at 29, so nothing comes apart.
    r.Fill(Shape::Rect(17.75f, 25, 6.5f, 8), kWhite);
    r.Fill(Shape::Rect(39.75f, 25, 6.5f, 8), kWhite);
    Shape body = Shape::RoundedRect(13, 29, 38, 27, 6);
    Shape keyhole = Shape::Union({Shape::Circle({32, 39.5f}, 4.2f), Shape::RoundedRect(30, 40, 4, 9, 1.5f)});
    r.Fill(Shape::Subtract(body, keyhole), kWhite);
}

void Close(Raster& r) {
    r.Fill(Line({18, 18}, {46, 46}, 4.2f), kWhite);
    r.Fill(Line({46, 18}, {18, 46}, 4.2f), kWhite);
}

void Back(Raster& r) {
    r.Fill(Line({14, 32}, {51, 32}, 4), kWhite);
    r.Fill(Line({14, 32}, {29, 17}, 4), kWhite);
    r.Fill(Line({14, 32}, {29, 47}, 4), kWhite);
}

// The tip decides which way the chevron points, and both arms start there so their round ends form
// the corner.
void Chevron(Raster& r, Vec2 tip, Vec2 armA, Vec2 armB) {
    r.Fill(Line(tip, armA, 4.5f), kWhite);
    r.Fill(Line(tip, armB, 4.5f), kWhite);
}

void Help(Raster& r) {
    // The arc ends at 400 degrees, a full turn plus 40, because it runs from the left over the top
    // and past the right. The next line starts at the same point on the circle, worked out with
    // Polar, so the hook continues without a break.
    Shape mark = Shape::Union({
        Shape::Arc({32, 24}, 9.5f, 7, 180 * kDeg, 400 * kDeg),
        Line(Polar({32, 24}, 9.5f, 40 * kDeg), {32, 36}, 3.5f),
        Line({32, 36}, {32, 39}, 3.5f),
        Shape::Circle({32, 48.5f}, 4.2f),
    });
    r.Fill(Shape::Subtract(Shape::Circle({32, 32}, 28), mark), kWhite);
}

void Star(Raster& r) {
    // The centre is 2.5 units low on purpose: the top tip reaches y 8.5 and the lower tips about
    // 55.5, which puts the middle at 32.
    r.Fill(RoundedStar({32, 34.5f}, 26, 11.5f, 5, 3.5f), kWhite);
}

void Leaderboard(Raster& r) {
    r.Fill(Shape::RoundedRect(8, 29, 14, 25, 3), kWhite);
    r.Fill(Shape::RoundedRect(25, 14, 14, 40, 3), kWhite);
    r.Fill(Shape::RoundedRect(42, 36, 14, 18, 3), kWhite);
}

void Rate(Raster& r) {
    const float h = 19;
    Vec2 c{32, 34};
    r.Fill(RoundedPolygon({{c.x, c.y - h}, {c.x + h, c.y}, {c.x, c.y + h}, {c.x - h, c.y}}, 3), kWhite);
    // The heart is a diamond with a disc on each upper edge. This radius is half the edge length,
    // about 13.4, and the discs sit on the edge midpoints, so they pass through the diamond's
    // corners and the outline stays smooth.
    float rad = h / std::sqrt(2.0f);
    r.Fill(Shape::Circle({c.x - h / 2, c.y - h / 2}, rad), kWhite);
    r.Fill(Shape::Circle({c.x + h / 2, c.y - h / 2}, rad), kWhite);
}

void More(Raster& r) {
    for (float y : {11.0f, 35.0f}) {
        for (float x : {11.0f, 35.0f}) r.Fill(Shape::RoundedRect(x, y, 18, 18, 5), kWhite);
    }
}

void Video(Raster& r) {
    Shape body = Shape::RoundedRect(7, 13, 50, 38, 10);
    r.Fill(Shape::Subtract(body, RoundedPolygon({{26, 21}, {43, 32}, {26, 43}}, 2.5f)), kWhite);
}

void Check(Raster& r) {
    r.Fill(Line({12, 33}, {26, 47}, 4.5f), kWhite);
    r.Fill(Line({26, 47}, {52, 19}, 4.5f), kWhite);
}

void Plus(Raster& r) {
    r.Fill(Line({32, 12}, {32, 52}, 4.5f), kWhite);
    r.Fill(Line({12, 32}, {52, 32}, 4.5f), kWhite);
}

void Rotate(Raster& r) {
    ArcArrow(r, {31, 38}, 20, 170, 335);
    // The placement starts after the arrow is drawn, so only the block tilts. Its pivot (31,40) is
    // the block's own centre.
    Place tilt(r, 0, 0, 1, 20 * kDeg, {31, 40});
    r.Fill(Shape::RoundedRect(22, 31, 18, 18, 4.5f), kWhite);
}

// A crescent: a disc with an offset disc cut away.
void Moon(Raster& r) {
    r.Fill(Shape::Subtract(Shape::Circle({30, 34}, 22), Shape::Circle({44, 22}, 18)), kWhite);
}

// Four blocks, one slightly apart: a skin is how blocks look.
void Skins(Raster& r) {
    r.Fill(Shape::RoundedRect(10, 10, 20, 20, 4), kWhite);
    r.Fill(Shape::RoundedRect(34, 10, 20, 20, 4), kWhite);
    r.Fill(Shape::RoundedRect(10, 34, 20, 20, 4), kWhite);
    // The ring spans 34 to 54 both ways, the same space a fourth block would take.
    r.Fill(Shape::Ring({44, 44}, 10, 5), kWhite);
}

void IconCoin(Raster& r) {
    // The 52-unit coin grows to 60 units and moves in by 2, which leaves an even margin in the
    // 64-unit icon. It keeps its gold colours, unlike the white glyphs.
    Place p(r, 2, 2, 60.0f / 52);
    PaintCoin(r);
}

}  // namespace

void RegisterIcons(SpriteCatalog& catalog) {
    struct Icon {
        const char* name;
        // A plain function pointer is enough because no painter needs extra data; the lambdas in
        // the table must therefore capture nothing.
        void (*paint)(Raster&);
    };
    const Icon icons[] = {
        {"icon_pause", Pause},
        {"icon_moon", Moon},
        {"icon_skins", Skins},
        {"icon_play", Play},
        {"icon_sound_on", SoundOn},
        {"icon_sound_off", SoundOff},
        {"icon_music", Music},
        {"icon_home", Home},
        {"icon_retry", Retry},
        {"icon_share", Share},
        {"icon_trophy", Trophy},
        {"icon_gear", Gear},
        {"icon_hammer", Hammer},
        {"icon_undo", Undo},
        {"icon_coin", IconCoin},
        {"icon_lock", Lock},
        {"icon_close", Close},
        {"icon_back", Back},
        {"icon_help", Help},
        {"icon_star", Star},
        {"icon_leaderboard", Leaderboard},
        {"icon_rate", Rate},
        {"icon_more", More},
        {"icon_video", Video},
        {"icon_check", Check},
        {"icon_plus", Plus},
        {"icon_left",
         [](Raster& r) {
             Chevron(r, {22, 32}, {38, 16}, {38, 48});
         }},
        {"icon_right",
         [](Raster& r) {
             Chevron(r, {42, 32}, {26, 16}, {26, 48});
         }},
        {"icon_down",
         [](Raster& r) {
             Chevron(r, {32, 42}, {16, 26}, {48, 26});
         }},
        {"icon_rotate", Rotate},
    };
    // Fitted stores its own copy of the name and the pointer, so the table may disappear when this
    // function returns.
    for (const Icon& icon : icons) catalog.Register(Fitted(icon.name, 64, 64, icon.paint));
}

}  // namespace tf::art
