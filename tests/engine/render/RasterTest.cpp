/*
 * Draws shapes into small in-memory images and checks the bytes against geometry worked out by
 * hand. A PixelImage comes first and a Raster is bound to it; fills, erases and shadows go through
 * the Raster, and the results are read back as single pixels or summed coverage. Expected numbers
 * come from area formulas, from pixel centres at a known distance to an edge, or from a second
 * evaluation of the shape's own distance. Paints, transforms and colour helpers are also called
 * directly, without an image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/render/Raster.h"

namespace tf {
namespace {

using Shape = Raster::Shape;
using Paint = Raster::Paint;
using Transform = Raster::Transform;

constexpr float kPi = 3.14159265358979f;
const Color kRed{1, 0, 0, 1};

int Alpha(const PixelImage& img, int x, int y) {
    return img.At(x, y)[3];
}

// Total coverage in pixels: anti-aliased edges make this match a shape's area closely.
double CoveredArea(const PixelImage& img) {
    double sum = 0;
    for (int y = 0; y < img.height; ++y) {
        // Dividing by 255 turns alpha into coverage only for opaque paint; a half-transparent fill
        // would count half its area.
        for (int x = 0; x < img.width; ++x) sum += img.At(x, y)[3] / 255.0;
    }
    return sum;
}

TEST(RasterFill, RoundedRectIsSolidInsideClearPastTheCornerAndPartialOnTheEdge) {
    PixelImage img(40, 40);
    Raster r(img);
    // The box runs from 10.5 to 30.5, so the first corner's arc is centred on (16.5, 16.5). Pixel
    // (11, 11) has its centre about 7.07 from there against a radius of 6: just over a pixel
    // outside.
    r.Fill(Shape::RoundedRect(10.5f, 10.5f, 20, 20, 6), Color{0.2f, 0.4f, 0.6f, 1});
    const uint8_t* centre = img.At(20, 20);
    EXPECT_EQ(centre[0], 51);
    EXPECT_EQ(centre[1], 102);
    EXPECT_EQ(centre[2], 153);
    EXPECT_EQ(centre[3], 255);
    // Pixel (11, 11) is inside the bounding box but outside the corner's arc.
    EXPECT_EQ(Alpha(img, 11, 11), 0);
    EXPECT_EQ(Alpha(img, 5, 20), 0);
    // Column 10's centre lies exactly on the left edge: half covered.
    EXPECT_NEAR(Alpha(img, 10, 20), 128, 2);
    EXPECT_EQ(Alpha(img, 11, 20), 255);
}

struct AreaCase {
    std::string name;
    Shape shape;
    double area;
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it a failure
// would dump the struct's bytes.
void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class RasterArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(RasterArea, CoverageAddsUpToTheShapesArea) {
    PixelImage img(100, 100);
    Raster r(img);
    r.Fill(GetParam().shape, kRed);
    EXPECT_NEAR(CoveredArea(img), GetParam().area, GetParam().area * 0.01 + 1.5);
}

// The areas are exact formulas. A rounded rect loses four corner squares and gets back four
// quarter circles: 2400 - (4 - pi) * 100 is about 2314. The half arc is half the band between
// radii 25 and 35, as its width of 10 straddles radius 30, plus two round ends that make one
// circle of radius 5. Growing a 40-pixel square by 5 adds four 40 x 5 strips and a quarter circle
// at each corner. The union's squares meet only at (50, 50), so nothing counts twice.
std::vector<AreaCase> AreaCases() {
    const float s2 = std::sqrt(2.0f);
    return {
        {"Circle", Shape::Circle({50, 50}, 30), kPi * 900},
        {"Ellipse", Shape::Ellipse({50, 50}, 40, 12), kPi * 480},
        {"Ring", Shape::Ring({50, 50}, 30, 20), kPi * (900 - 400)},
        {"RoundedRect", Shape::RoundedRect(10, 20, 60, 40, 10), 60 * 40 - (4 - kPi) * 100},
        {"Capsule", Shape::Capsule({20, 50}, {80, 50}, 8), 60 * 16 + kPi * 64},
        {"Triangle", Shape::Polygon({{10, 10}, {90, 10}, {10, 90}}), 0.5 * 80 * 80},
        {"ConcaveL", Shape::Polygon({{10, 10}, {50, 10}, {50, 50}, {90, 50}, {90, 90}, {10, 90}}),
         80 * 80 - 40 * 40},
        {"HalfArc", Shape::Arc({50, 50}, 30, 10, 0, kPi), 0.5 * kPi * (35 * 35 - 25 * 25) + kPi * 25},
        {"Grown", Shape::Rect(30, 30, 40, 40).Grown(5), 40 * 40 + 4 * 40 * 5 + kPi * 25},
        {"Moved", Shape::Circle({0, 0}, 20).Moved({50, 50}), kPi * 400},
        {"Subtract", Shape::Subtract(Shape::Rect(10, 10, 80, 80), Shape::Circle({50, 50}, 20)),
         6400 - kPi * 400},
        {"Intersect", Shape::Intersect(Shape::Rect(0, 0, 50, 100), Shape::Circle({50, 50}, 30)), kPi * 450},
        {"Union", Shape::Union({Shape::Rect(10, 10, 40, 40), Shape::Rect(50, 50, 40, 40)}), 3200},
        // A square star (4 points, inner radius outer/sqrt2) is a plain square turned 45 degrees.
        {"Star", Shape::Star({50, 50}, 40, 40 / s2, 4, 0), 3200},
    };
}

INSTANTIATE_TEST_SUITE_P(Shapes, RasterArea, ::testing::ValuesIn(AreaCases()),
                         [](const auto& info) { return info.param.name; });

// The tiled scan skips whole tiles by the distance at their centre; it must agree with a plain
// pixel-by-pixel evaluation of the distance field everywhere, edges and corners included.
TEST(RasterFill, TiledScanMatchesPerPixelCoverage) {
    const Shape shapes[] = {
        Shape::Ellipse({61, 47}, 55, 7),  // thin ellipses are where the distance estimate strays
        Shape::Arc({60, 60}, 40, 3, -2.5f, 1.0f),
        Shape::Subtract(Shape::RoundedRect(5, 5, 110, 110, 30), Shape::Star({60, 60}, 40, 15, 5, -kPi / 2)),
        Shape::Polygon({{3, 3}, {117, 40}, {20, 117}}, Raster::FillRule::EvenOdd),
    };
    const Transform t = Transform::Rotate(0.3f, {60, 60}).Then(Transform::Scale(1.3f, 0.9f));
    for (const Shape& shape : shapes) {
        PixelImage img(150, 110);
        Raster r(img);
        r.SetTransform(t);
        r.Fill(shape, kRed);
        Transform inv = t.Inverse();
        // The scales differ by axis, yet one factor has to turn shape units into pixels. It must
        // be the one the fill uses, the smaller scale, or the soft edges would differ in width.
        float ppu = t.MinScale();
        int mismatches = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                // The pixel's centre is moved back into shape space. Distance is negative inside,
                // so a centre on the edge gives 0.5, one 0.25 pixels outside gives 0.25, and half
                // a pixel or more inside gives 1.
                float d = shape.Distance(inv.Apply({x + 0.5f, y + 0.5f})) * ppu;
                float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
                // One level of slack allows for rounding to a byte. Counting here gives one
                // failure per shape instead of up to 16500.
                if (std::abs(Alpha(img, x, y) - cov * 255) > 1) ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(RasterFill, FillRulesDecideTheOverlapOfASelfCrossingPolygon) {
    std::vector<Vec2> pentagram, pentagon;
    // The radius where the pentagram's edges cross: 18 * 0.309 / 0.809, about 6.88.
    const float inner = 18 * std::cos(2 * kPi / 5) / std::cos(kPi / 5);
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees go to every second tip, so the outline crosses itself and winds
        // twice round the middle.
        float a = -kPi / 2 + i * 4 * kPi / 5;
        pentagram.push_back({20 + 18 * std::cos(a), 20 + 18 * std::sin(a)});
        float b = kPi / 2 + i * 2 * kPi / 5;
        pentagon.push_back({20 + inner * std::cos(b), 20 + inner * std::sin(b)});
    }
    PixelImage evenOdd(40, 40), nonZero(40, 40), star(40, 40), ring(40, 40);
    Raster(evenOdd).Fill(Shape::Polygon(pentagram, Raster::FillRule::EvenOdd), kRed);
    Raster(nonZero).Fill(Shape::Polygon(pentagram, Raster::FillRule::NonZero), kRed);
    // The same silhouette without crossings is the reference for non-zero. With the pentagon cut
    // out of it, it is the reference for even-odd.
    Shape outline = Shape::Star({20, 20}, 18, inner, 5, -kPi / 2);
    Raster(star).Fill(outline, kRed);
    Raster(ring).Fill(Shape::Subtract(outline, Shape::Polygon(pentagon)), kRed);
    // Pixel (20, 21) is in the middle, where the winding number is 2: even, so even-odd leaves it
    // empty, and not zero, so non-zero fills it.
    EXPECT_EQ(Alpha(evenOdd, 20, 21), 0);
    EXPECT_EQ(Alpha(nonZero, 20, 21), 255);
    EXPECT_EQ(Alpha(evenOdd, 20, 8), 255);  // a point is covered once, so both rules fill it
    // Non-zero fills the star outline with no seams where the edges cross inside; even-odd
    // leaves out the middle pentagon, edges anti-aliased all round.
    int worstNonZero = 0, worstEvenOdd = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            worstNonZero = std::max(worstNonZero, std::abs(Alpha(nonZero, x, y) - Alpha(star, x, y)));
            worstEvenOdd = std::max(worstEvenOdd, std::abs(Alpha(evenOdd, x, y) - Alpha(ring, x, y)));
        }
    }
    EXPECT_LE(worstNonZero, 2);
    EXPECT_LE(worstEvenOdd, 2);
}

TEST(RasterFill, TransformMapsUnitsToPixels) {
    PixelImage img(100, 50);
    Raster r(img);
    r.FitUnits(10, 10);  // 10 x 5 pixels per unit
    r.Fill(Shape::Rect(2, 2, 6, 6), kRed);
    EXPECT_NEAR(CoveredArea(img), 60 * 30, 1);
    // Coverage uses the smaller scale, 5, so across the axis with 10 pixels per unit the soft edge
    // is two pixels wide. Column 18's centre is 0.15 units outside, which counts as 0.75 pixels
    // and gives 0; column 21's is as far inside and gives 255.
    EXPECT_EQ(Alpha(img, 18, 25), 0);
    EXPECT_EQ(Alpha(img, 21, 25), 255);
    EXPECT_EQ(Alpha(img, 50, 8), 0);
    EXPECT_EQ(Alpha(img, 50, 11), 255);

    Transform t = Transform::Rotate(0.7f, {3, 4}).Then(Transform::Translate(5, -2));
    Vec2 back = t.Inverse().Apply(t.Apply({7, 1}));
    EXPECT_NEAR(back.x, 7, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);
    EXPECT_FLOAT_EQ(Transform::Scale(2, 3).MinScale(), 2);
    EXPECT_NEAR(Transform::Rotate(1.1f).Then(Transform::Scale(4, 4)).MinScale(), 4, 1e-4);
}

TEST(RasterPaint, GradientsRunBetweenTheirStops) {
    Color top{1, 0, 0, 1}, bottom{0, 0, 1, 1};
    Paint v = Paint::Vertical(10, top, 30, bottom);
    EXPECT_EQ(v.At({0, 0}), top);  // clamped before the first stop
    EXPECT_EQ(v.At({50, 40}), bottom);
    Color mid = v.At({7, 20});
    EXPECT_NEAR(mid.r, 0.5f, 1e-5);
    EXPECT_NEAR(mid.b, 0.5f, 1e-5);
    EXPECT_NEAR(Paint::Horizontal(0, top, 10, bottom).At({2.5f, 99}).r, 0.75f, 1e-5);
    Paint radial = Paint::Radial({0, 0}, 2, top, 6, bottom);
    EXPECT_NEAR(radial.At({0, 4}).r, 0.5f, 1e-5);
    EXPECT_NEAR(radial.Smooth().At({0, 3}).r, 1 - 0.15625f, 1e-5);  // smoothstep(0.25)

    PixelImage img(10, 40);
    Raster(img).Fill(Shape::Rect(0, 0, 10, 40), Paint::Vertical(0, top, 40, bottom));
    EXPECT_GT(img.At(5, 1)[0], 240);
    EXPECT_LT(img.At(5, 38)[0], 15);
    // Paint is sampled at pixel centres: row 20 lies at 20.5 / 40 = 0.5125, and 0.5125 * 255 is
    // about 131, not 128.
    EXPECT_NEAR(img.At(5, 20)[2], 131, 3);
}

TEST(RasterCompositing, SourceOverInStraightAlpha) {
    Color blue{0, 0, 1, 1};
    Color halfRed{1, 0, 0, 0.5f};
    Color c = Raster::Over(blue, halfRed);
    EXPECT_NEAR(c.r, 0.5f, 1e-6);
    EXPECT_NEAR(c.b, 0.5f, 1e-6);
    EXPECT_NEAR(c.a, 1, 1e-6);
    // Over a half-transparent colour the result is more opaque and leans to the source.
    c = Raster::Over(Color{0, 0, 1, 0.5f}, halfRed);
    // Alpha is 0.5 + 0.5 * 0.5 = 0.75. Each colour's share is divided by that again: red 0.5 /
    // 0.75, blue 0.25 / 0.75.
    EXPECT_NEAR(c.a, 0.75f, 1e-6);
    EXPECT_NEAR(c.r, 2.0f / 3, 1e-6);
    EXPECT_NEAR(c.b, 1.0f / 3, 1e-6);
    EXPECT_EQ(Raster::Over(Color{0, 0, 0, 0}, halfRed), halfRed);
    EXPECT_EQ(Raster::Over(blue, Color{1, 1, 1, 0}), blue);

    // Filling does the same maths on bytes.
    PixelImage img(4, 4);
    Raster r(img);
    r.Fill(Shape::Rect(0, 0, 4, 4), Color{0, 0, 1, 0.5f});
    r.Fill(Shape::Rect(0, 0, 4, 4), halfRed);
    // The 2/3, 1/3 and 0.75 from above, times 255. The slack covers the first fill's rounding to
    // bytes before the second reads them.
    EXPECT_NEAR(img.At(1, 1)[0], 170, 1);
    EXPECT_NEAR(img.At(1, 1)[2], 85, 1);
    EXPECT_NEAR(img.At(1, 1)[3], 191, 1);
}

TEST(RasterCompositing, ImageOverImageIsClippedToTheTarget) {
    PixelImage dst(8, 8), src(4, 4);
    Raster(src).Clear(kRed);
    Raster::Over(dst, src, -2, 6);  // only the top-right quarter of src lands, at (0..1, 6..7)
    EXPECT_EQ(Alpha(dst, 0, 6), 255);
    EXPECT_EQ(Alpha(dst, 1, 7), 255);
    EXPECT_EQ(Alpha(dst, 2, 6), 0);
    EXPECT_EQ(Alpha(dst, 0, 5), 0);
    EXPECT_NEAR(CoveredArea(dst), 4, 1e-9);
    Raster::Over(dst, src, 100, 100);
    Raster::Over(dst, src, -100, -100);
    Raster::Over(dst, PixelImage(), 0, 0);
    EXPECT_NEAR(CoveredArea(dst), 4, 1e-9);
}

TEST(RasterErase, CutsAHoleThroughWhatIsDrawn) {
    PixelImage img(40, 40);
    Raster r(img);
    r.Clear(kRed);
    r.Erase(Shape::Circle({20, 20}, 10));
    EXPECT_EQ(Alpha(img, 20, 20), 0);
    EXPECT_EQ(Alpha(img, 2, 2), 255);
    EXPECT_NEAR(CoveredArea(img), 1600 - kPi * 100, 4);
    r.Erase(Shape::Rect(0, 0, 5, 5), 0.5f);
    EXPECT_NEAR(Alpha(img, 2, 2), 128, 1);
}

TEST(RasterShadow, IsSoftOffsetAndFadesOut) {
    PixelImage img(80, 80);
    Raster r(img);
    r.Shadow(Shape::Rect(20, 20, 30, 30), {6, 6}, 5, Color{0, 0, 0, 0.5f});
    EXPECT_NEAR(Alpha(img, 41, 41), 128, 2);  // middle of the offset shape
    EXPECT_EQ(Alpha(img, 10, 10), 0);
    EXPECT_EQ(Alpha(img, 70, 70), 0);
    // Across the offset edge (x = 56) the alpha falls off smoothly, half-way at the edge, and is
    // gone one blur radius out.
    int before = Alpha(img, 52, 41), after = Alpha(img, 59, 41);
    // No pixel centre lies on x = 56, so the two beside it, at 55.5 and 56.5, are averaged: half
    // of the full 128 is 64.
    float at = (Alpha(img, 55, 41) + Alpha(img, 56, 41)) / 2.0f;
    EXPECT_GT(before, at);
    EXPECT_GT(at, after);
    EXPECT_GT(after, 0);
    EXPECT_NEAR(at, 64, 3);
    EXPECT_EQ(Alpha(img, 62, 41), 0);
}

TEST(RasterColour, LighterAndDarkerKeepAlpha) {
    Color c{0.4f, 0.6f, 0.2f, 0.7f};
    EXPECT_EQ(Raster::Lighter(c, 1), (Color{1, 1, 1, 0.7f}));
    EXPECT_EQ(Raster::Darker(c, 1), (Color{0, 0, 0, 0.7f}));
    EXPECT_EQ(Raster::Lighter(c, 0), c);
    Color l = Raster::Lighter(c, 0.5f), d = Raster::Darker(c, 0.5f);
    EXPECT_NEAR(l.r, 0.7f, 1e-6);
    EXPECT_NEAR(d.g, 0.3f, 1e-6);
    EXPECT_EQ(Raster::Lighter(c, 7), Raster::Lighter(c, 1));  // amounts clamp
}

TEST(RasterDegenerate, OddSizesAndShapesDrawNothingOrSomethingSane) {
    PixelImage none;
    Raster(none).Fill(Shape::Circle({0, 0}, 5), kRed);
    Raster(none).Shadow(Shape::Circle({0, 0}, 5), {1, 1}, 3, kRed);
    Raster(none).Clear(kRed);

    PixelImage one(1, 1);
    Raster r1(one);
    r1.FitUnits(52, 52);
    r1.Fill(Shape::RoundedRect(0, 0, 52, 52, 9), kRed);
    // The only pixel's centre is at (26, 26) units, 26 / 52 = 0.5 pixels from the sides, just
    // enough for full coverage.
    EXPECT_EQ(Alpha(one, 0, 0), 255);

    PixelImage img(30, 30);
    Raster r(img);
    r.Fill(Shape::RoundedRect(0, 0, 30, 30, 1e6f), kRed);  // radius clamps: a circle
    EXPECT_EQ(Alpha(img, 15, 15), 255);
    EXPECT_EQ(Alpha(img, 0, 0), 0);
    EXPECT_NEAR(CoveredArea(img), kPi * 225, 3);

    PixelImage blank(30, 30);
    Raster b(blank);
    // The odd shapes below share one image that is summed once at the end, so a stray pixel from
    // one of them fails the test.
    b.Fill(Shape::Rect(5, 5, -10, 10), kRed);
    b.Fill(Shape::Circle({15, 15}, 0), kRed);
    b.Fill(Shape::Polygon({{0, 0}, {30, 30}}), kRed);
    b.Fill(Shape::Star({15, 15}, 10, 5, 1, 0), kRed);
    b.Fill(Shape::Capsule({3, 3}, {3, 3}, -1), kRed);
    b.Fill(Shape::Union({}), kRed);
    b.Fill(Shape(), kRed);
    b.Fill(Shape::Circle({1e8f, -1e8f}, 5), kRed);
    // Ordered comparisons with NaN are false, so range checks can let it through. It is tried as a
    // centre, a corner and a colour.
    const float nan = std::nanf("");
    b.Fill(Shape::Circle({nan, 5}, 3), kRed);
    b.Fill(Shape::Polygon({{0, 0}, {nan, 30}, {30, 0}}), kRed);
    b.Fill(Shape::Rect(0, 0, 30, 30), Color{nan, 0, 0, nan});
    b.Shadow(Shape::Circle({15, 15}, 5), {0, 0}, 3, Color{0, 0, 0, 0});
    b.FitUnits(0, 10);                       // ignored, keeps the previous transform
    b.SetTransform(Transform::Scale(0, 0));  // collapses everything: nothing to draw
    // This rect would cover the whole image under a usable transform, so the blank result comes
    // from the zero scale, which has no inverse.
    b.Fill(Shape::Rect(0, 0, 30, 30), kRed);
    EXPECT_EQ(CoveredArea(blank), 0);

    // A huge image region and shape are clipped to the image, not scanned in full.
    PixelImage small(8, 8);
    Raster s(small);
    s.Fill(Shape::Circle({4, 4}, 1e7f), kRed);
    EXPECT_NEAR(CoveredArea(small), 64, 1e-6);
}

}  // namespace
}  // namespace tf
