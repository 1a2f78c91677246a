/*
 * Draws anti-aliased shapes into an RGBA image from signed distances, which are negative inside a
 * shape and positive outside. Shapes and paints are given in units; the transform maps units to
 * pixels and has to be set before the drawing calls it should affect. Fill, Erase and Shadow each
 * hand Scan three functions: the distance in pixels, the coverage for a distance, and what to do
 * to a covered pixel. Scan walks the image in tiles, maps pixel centres back to units through the
 * inverse transform, and uses the distance to skip or fill whole stretches. Its shortcuts hold
 * only while the distance is not overstated by more than the shape's Slack.
 */
#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tf {
namespace {

// Serves as the distance to nothing at all, and as the starting value for bounds that are then
// narrowed with min and max.
constexpr float kFar = 1e9f;
constexpr float kPi = 3.14159265358979f;

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// NaN clamps to 0, so bad input never reaches a float-to-int cast.
float Clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}
float SmoothStep(float t) {
    return t * t * (3 - 2 * t);
}

// Where edge a-b properly crosses edge c-d, the fraction along a-b.
bool CrossingAt(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float& t) {
    // Solves a + t * r = c + u * s. For (0,0)-(4,0) and (1,-1)-(1,1), den is 8, t is 2 / 8 = 0.25
    // and u is 0.5. The strict limits leave out edges that merely touch at an end, as neighbours
    // in an outline do, and parallel edges stop at den == 0.
    Vec2 r = b - a, s = d - c;
    float den = Cross(r, s);
    if (den == 0) return false;
    t = Cross(c - a, s) / den;
    float u = Cross(c - a, r) / den;
    return t > 0 && t < 1 && u > 0 && u < 1;
}

// `invLen2` is 1 / |b - a|^2, or 0 for a point.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b, float invLen2) {
    Vec2 pa = p - a, ba = b - a;
    // The clamp keeps the nearest point between the two ends. With invLen2 at 0 it is `a` itself,
    // so a zero-length segment acts as a point.
    float h = Clamp01(Dot(pa, ba) * invLen2);
    return (pa - ba * h).Length();
}

uint8_t ToByte(float v) {
    // Adding 0.5 rounds to the nearest byte instead of down: 0.5 becomes 128. The clamp is for
    // callers whose values may lie outside 0..1.
    return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

Raster::Box Join(Raster::Box a, Raster::Box b) {
    // An empty box is passed over, as its corners would otherwise stretch the result to a place
    // where nothing is drawn.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Raster::Box Meet(Raster::Box a, Raster::Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Color Clamped(Color c) {
    return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
}

// For values already in 0..1: blending convex combinations of clamped colours cannot leave it.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// Source-over of a straight-alpha colour (channels in 0..1) onto one RGBA pixel.
inline void Blend(uint8_t* px, Color c, float a) {
    if (a <= 0) return;
    // An opaque source, or a fully transparent pixel below, leaves nothing of the old colour to
    // mix in, so the source is stored as it is.
    if (a >= 1 || px[3] == 0) {
        px[0] = Byte(c.r);
        px[1] = Byte(c.g);
        px[2] = Byte(c.b);
        px[3] = Byte(a);
        return;
    }
    constexpr float k = 1.0f / 255.0f;
    // `keep` is the part of the old alpha that still shows through. Colours are stored without
    // alpha multiplied in, so each is weighted by its share of the new alpha. Red at 0.5 over
    // opaque black: keep is 0.5, oa is 1, ka is 0.5, which stores red 128 and alpha 255.
    float keep = px[3] * k * (1 - a);
    float oa = a + keep;
    float inv = 1.0f / oa;
    float ka = a * inv, kd = keep * k * inv;
    px[0] = Byte(c.r * ka + px[0] * kd);
    px[1] = Byte(c.g * ka + px[1] * kd);
    px[2] = Byte(c.b * ka + px[2] * kd);
    px[3] = Byte(oa);
}

// A paint prepared for the pixel loop: colours clamped, gradient axes pre-divided.
struct Sampler {
    explicit Sampler(const Raster::Paint& p)
        : kind(p.kind), from(Clamped(p.from)), to(Clamped(p.to)), origin(p.p0), smooth(p.smooth) {
        if (kind == Raster::Paint::Kind::Linear) {
            Vec2 axis = p.p1 - p.p0;
            float len2 = Dot(axis, axis);
            // Dividing by the squared length makes a plain dot product run from 0 at p0 to 1 at
            // p1. From (0,0) to (0,10) the step is (0, 0.1), so the point (3,4) gives 0.4.
            step = len2 > 0 ? axis / len2 : Vec2{};
        } else if (kind == Raster::Paint::Kind::Radial) {
            r0 = p.r0;
            float span = p.r1 - p.r0;
            invSpan = span != 0 ? 1 / span : 0;
        }
    }
    Color At(Vec2 q) const {
        float t;
        if (kind == Raster::Paint::Kind::Linear) {
            t = Dot(q - origin, step);
        } else if (kind == Raster::Paint::Kind::Radial) {
            // Equal radii leave no span to blend over, so the paint becomes a hard edge: `from`
            // inside r0, `to` from there outwards.
            t = invSpan != 0 ? ((q - origin).Length() - r0) * invSpan : ((q - origin).Length() < r0 ? 0 : 1);
        } else {
            return from;
        }
        t = Clamp01(t);
        if (smooth) t = SmoothStep(t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    Raster::Paint::Kind kind;
    Color from, to;
    Vec2 origin, step;
    float r0 = 0, invSpan = 0;
    bool smooth;
};

}  // namespace

Raster::Transform Raster::Transform::Scale(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}

Raster::Transform Raster::Transform::Translate(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

Raster::Transform Raster::Transform::Rotate(float radians, Vec2 pivot) {
    // The translation is chosen so that the pivot maps onto itself. Positive angles turn +x
    // towards +y, which looks clockwise in an image whose rows run downwards.
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, pivot.x - cs * pivot.x + sn * pivot.y, pivot.y - sn * pivot.x - cs * pivot.y};
}

Raster::Transform Raster::Transform::Then(const Transform& n) const {
    // Applies this transform first and `n` second. Scale by 2, then translate by 10, takes x = 3
    // to 16; in the other order it would go to 26.
    return {n.a * a + n.c * b, n.b * a + n.d * b,          n.a * c + n.c * d,
            n.b * c + n.d * d, n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
}

Raster::Transform Raster::Transform::Inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; zeros are returned instead of dividing
    // by almost nothing.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Raster::Transform::MinScale() const {
    // The smaller of the two stretch factors. Their squares add up to s and multiply to det
    // squared, so they are the roots of a quadratic: Scale(2, 3) gives s = 13, det = 6, disc = 5
    // and sqrt((13 - 5) / 2) = 2. The max calls absorb rounding below zero, as can happen under a
    // pure rotation.
    float s = a * a + b * b + c * c + d * d;
    float det = a * d - b * c;
    float disc = std::sqrt(std::max(0.0f, s * s - 4 * det * det));
    return std::sqrt(std::max(0.0f, (s - disc) * 0.5f));
}

Raster::Shape Raster::Shape::RoundedRect(float x, float y, float w, float h, float radius) {
    Shape s;
    // Written as a negated test so that NaN sizes are turned away too.
    if (!(w > 0 && h > 0)) return s;
    s.kind_ = Kind::RoundedRect;
    float hw = w / 2, hh = h / 2;
    // Stored as centre, half sizes and corner radius. The radius is held to the shorter half side:
    // a 10x4 rect asked for radius 5 gets 2.
    s.v_[0] = x + hw;
    s.v_[1] = y + hh;
    s.v_[2] = hw;
    s.v_[3] = hh;
    s.v_[4] = std::clamp(radius, 0.0f, std::min(hw, hh));
    return s;
}

Raster::Shape Raster::Shape::Circle(Vec2 centre, float radius) {
    return Ellipse(centre, radius, radius);
}

Raster::Shape Raster::Shape::Ellipse(Vec2 centre, float rx, float ry) {
    Shape s;
    if (!(rx > 0 && ry > 0)) return s;
    s.kind_ = Kind::Ellipse;
    s.v_[0] = centre.x;
    s.v_[1] = centre.y;
    s.v_[2] = rx;
    s.v_[3] = ry;
    // Reciprocals are kept so that the distance code multiplies for each sample instead of
    // dividing.
    s.v_[4] = 1 / rx;
    s.v_[5] = 1 / ry;
    return s;
}

Raster::Shape Raster::Shape::Ring(Vec2 centre, float outer, float inner) {
    if (inner > outer) std::swap(inner, outer);
    inner = std::max(inner, 0.0f);
    Shape s;
    if (!(outer > inner)) return s;
    s.kind_ = Kind::Ring;
    s.v_[0] = centre.x;
    s.v_[1] = centre.y;
    s.v_[2] = (outer + inner) / 2;  // mid radius
    s.v_[3] = (outer - inner) / 2;  // half thickness
    return s;
}

Raster::Shape Raster::Shape::Arc(Vec2 centre, float radius, float thickness, float from, float to) {
    if (to < from) std::swap(from, to);
    // A span of a full turn or more has no ends left, so it is handed to Ring.
    float half = std::min((to - from) / 2, kPi);
    if (half >= kPi) return Ring(centre, radius + thickness / 2, radius - thickness / 2);
    Shape s;
    if (!(thickness > 0 && radius > 0)) return s;
    s.kind_ = Kind::Arc;
    s.v_[0] = centre.x;
    s.v_[1] = centre.y;
    s.v_[2] = radius;
    s.v_[3] = thickness / 2;
    // The rotation that puts the arc's middle on +y, and the direction of its ends from there.
    float turn = kPi / 2 - (from + to) / 2;
    // With its middle turned onto +y the arc is symmetric about that axis, so LocalDistance can
    // fold x with fabs and deal with one end only. An arc from 0 to pi/2 has its middle at pi/4
    // and is turned by another pi/4.
    s.v_[4] = std::cos(turn);
    s.v_[5] = std::sin(turn);
    s.v_[6] = std::sin(half);
    s.v_[7] = std::cos(half);
    return s;
}

Raster::Shape Raster::Shape::Capsule(Vec2 a, Vec2 b, float radius) {
    Shape s;
    if (!(radius > 0)) return s;
    s.kind_ = Kind::Capsule;
    s.v_[0] = a.x;
    s.v_[1] = a.y;
    s.v_[2] = b.x;
    s.v_[3] = b.y;
    s.v_[4] = radius;
    Vec2 e = b - a;
    float len2 = Dot(e, e);
    // When both ends coincide this is 0 and the capsule becomes a circle around `a`.
    s.v_[5] = len2 > 0 ? 1 / len2 : 0;
    return s;
}

Raster::Shape Raster::Shape::Polygon(std::vector<Vec2> points, FillRule rule) {
    Shape s;
    if (points.size() < 3) return s;
    s.kind_ = Kind::Polygon;
    s.points_ = std::move(points);
    s.rule_ = rule;
    size_t n = s.points_.size();
    // Entry i belongs to the edge that arrives at point i from the one before it, the last point
    // for i = 0. PolygonDistance walks the edges in this same order and relies on it.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 e = s.points_[i] - s.points_[j];
        float len2 = Dot(e, e);
        s.invLen2_.push_back(len2 > 0 ? 1 / len2 : 0);
    }
    // Under even-odd every edge separates filled from empty. Under non-zero, where the outline
    // crosses itself, parts of edges run through the filled inside and are no edges of the shape:
    // edges are split at the crossings and only the pieces with an empty side are kept.
    if (rule == FillRule::NonZero) s.FindBoundary();
    return s;
}

Raster::Shape Raster::Shape::Star(Vec2 centre, float outer, float inner, int points, float rotation) {
    if (points < 2 || !(outer > 0)) return {};
    std::vector<Vec2> pts;
    pts.reserve(static_cast<size_t>(points) * 2);
    // Vertices alternate between the outer and inner radius at equal angles, beginning with an
    // outer tip at `rotation`. Five points make ten vertices, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        float ang = rotation + kPi * static_cast<float>(i) / static_cast<float>(points);
        pts.push_back({centre.x + r * std::cos(ang), centre.y + r * std::sin(ang)});
    }
    return Polygon(std::move(pts), FillRule::NonZero);
}

Raster::Shape Raster::Shape::Union(std::vector<Shape> parts) {
    Shape s;
    s.kind_ = Kind::Union;
    s.parts_ = std::move(parts);
    // Only a part whose distance is never below the distance to its box may be skipped by box.
    for (const Shape& part : s.parts_)
        s.boxes_.push_back(part.Exact() ? part.Bounds() : Box{-kFar, -kFar, kFar, kFar});
    return s;
}

Raster::Shape Raster::Shape::Intersect(Shape a, Shape b) {
    Shape s;
    s.kind_ = Kind::Intersect;
    s.parts_ = {std::move(a), std::move(b)};
    return s;
}

Raster::Shape Raster::Shape::Subtract(Shape from, Shape cut) {
    Shape s;
    s.kind_ = Kind::Subtract;
    s.parts_ = {std::move(from), std::move(cut)};
    return s;
}

Raster::Shape Raster::Shape::Grown(float amount) const {
    Shape s = *this;
    // Amounts add up over repeated calls, and a negative one shrinks the shape. Only the offset
    // changes, so this works for any kind without touching its geometry.
    s.grow_ += amount;
    return s;
}

Raster::Shape Raster::Shape::Moved(Vec2 by) const {
    Shape s = *this;
    s.shift_ += by;
    return s;
}

bool Raster::Shape::Exact() const {
    // Intersect and Subtract take the larger of two distances, which can be less than the true
    // one, for example beyond the pointed tip where two overlapping circles meet. A stretched
    // ellipse uses an estimate. Union needs this answer to know whether it may skip a part by its
    // box.
    switch (kind_) {
        case Kind::Ellipse:
            return v_[2] == v_[3];
        case Kind::Union:
            return std::all_of(parts_.begin(), parts_.end(), [](const Shape& p) { return p.Exact(); });
        case Kind::Intersect:
        case Kind::Subtract:
            return false;
        default:
            return true;
    }
}

float Raster::Shape::Slack() const {
    // Allowance for distance values that change faster than one per unit, as the estimate for a
    // stretched ellipse can. Scan widens its tile test and shortens its skips by this factor; one
    // such ellipse among the parts sets it for the whole shape.
    float s = kind_ == Kind::Ellipse && v_[2] != v_[3] ? 1.5f : 1.0f;
    for (const Shape& part : parts_) s = std::max(s, part.Slack());
    return s;
}

float Raster::Shape::Distance(Vec2 p) const {
    // Shifts the point back instead of the shape forward. Subtracting grow_ moves the edge
    // outwards: with a growth of 2, a point 5 away is 3 away.
    return LocalDistance(p - shift_) - grow_;
}

float Raster::Shape::LocalDistance(Vec2 p) const {
    switch (kind_) {
        case Kind::Empty:
            return kFar;
        case Kind::RoundedRect: {
            float r = v_[4];
            // Folds the point into one quadrant and measures from the centre of the corner's arc.
            // For half sizes 10 and 5, radius 2 and a point (11,7) from the centre, q is (3,4), so
            // the distance is 5 - 2 = 3. Inside, the max term takes over: the centre itself gives
            // -3 - 2 = -5.
            float qx = std::fabs(p.x - v_[0]) - v_[2] + r;
            float qy = std::fabs(p.y - v_[1]) - v_[3] + r;
            float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::min(std::max(qx, qy), 0.0f) + std::sqrt(ox * ox + oy * oy) - r;
        }
        case Kind::Ellipse: {
            float x = p.x - v_[0], y = p.y - v_[1];
            if (v_[2] == v_[3]) return std::sqrt(x * x + y * y) - v_[2];
            // Close to exact near the edge, which is all coverage and soft shadows need.
            float ax = x * v_[4], ay = y * v_[5];
            float bx = ax * v_[4], by = ay * v_[5];
            // k0 is 1 on the edge, and k0 / k1 turns the excess over 1 back into a length. With
            // radii 4 and 2, the point (6,0) has k0 = 1.5 and k1 = 0.375, giving 2.
            float k0 = std::sqrt(ax * ax + ay * ay);
            float k1 = std::sqrt(bx * bx + by * by);
            // At the centre both lengths go to zero, so the depth is given directly as the smaller
            // radius.
            if (k1 < 1e-9f) return -std::min(v_[2], v_[3]);
            return k0 * (k0 - 1) / k1;
        }
        case Kind::Ring: {
            float x = p.x - v_[0], y = p.y - v_[1];
            return std::fabs(std::sqrt(x * x + y * y) - v_[2]) - v_[3];
        }
        case Kind::Arc: {
            float x = p.x - v_[0], y = p.y - v_[1];
            float cs = v_[4], sn = v_[5];
            float qx = std::fabs(x * cs - y * sn), qy = x * sn + y * cs;
            float scx = v_[6], scy = v_[7];
            float r = v_[2];
            // True for a point past the arc's end direction: the nearest part is then the round
            // cap at that end. Otherwise the arc measures like a ring.
            if (scy * qx > scx * qy) {
                float ex = qx - scx * r, ey = qy - scy * r;
                return std::sqrt(ex * ex + ey * ey) - v_[3];
            }
            return std::fabs(std::sqrt(qx * qx + qy * qy) - r) - v_[3];
        }
        case Kind::Capsule:
            return SegmentDistance(p, {v_[0], v_[1]}, {v_[2], v_[3]}, v_[5]) - v_[4];
        case Kind::Polygon:
            return PolygonDistance(p);
        case Kind::Union: {
            // A part whose bounding box is farther than the nearest part so far cannot be nearer;
            // skipping it keeps unions of many small parts cheap.
            float d = kFar;
            for (size_t i = 0; i < parts_.size(); ++i) {
                const Box& b = boxes_[i];
                float ox = std::max({b.x0 - p.x, p.x - b.x1, 0.0f}),
                      oy = std::max({b.y0 - p.y, p.y - b.y1, 0.0f});
                float out2 = ox * ox + oy * oy;
                // Squares are compared to save a root. Once d is zero or less, its square is no
                // use as a limit; the point is already inside a part, and only a part whose box
                // holds the point can lower d further.
                if (d <= 0 ? out2 > 0 : out2 >= d * d) continue;
                d = std::min(d, parts_[i].Distance(p));
            }
            return d;
        }
        case Kind::Intersect:
            return std::max(parts_[0].Distance(p), parts_[1].Distance(p));
        case Kind::Subtract:
            // Negating the cut's distance swaps its inside and outside, so what remains is inside
            // `from` and outside `cut`.
            return std::max(parts_[0].Distance(p), -parts_[1].Distance(p));
    }
    return kFar;
}

void Raster::Shape::FindBoundary() {
    size_t n = points_.size();
    std::vector<Segment> pieces;
    bool crossed = false;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = points_[i], b = points_[(i + 1) % n];
        // Starts with the edge's own ends; each crossing adds a fraction, and after sorting,
        // neighbouring values bound one piece.
        std::vector<float> cuts = {0, 1};
        for (size_t j = 0; j < n; ++j) {
            float t;
            if (j != i && CrossingAt(a, b, points_[j], points_[(j + 1) % n], t)) cuts.push_back(t);
        }
        crossed = crossed || cuts.size() > 2;
        std::sort(cuts.begin(), cuts.end());
        for (size_t k = 1; k < cuts.size(); ++k) {
            Vec2 p0 = a + (b - a) * cuts[k - 1], p1 = a + (b - a) * cuts[k];
            Vec2 e = p1 - p0;
            float len2 = Dot(e, e);
            if (len2 > 0) pieces.push_back({p0, p1, 1 / len2});
        }
    }
    // Without crossings boundary_ stays empty, which tells PolygonDistance to use the original
    // edges.
    if (!crossed) return;
    Box box = LocalBounds();
    // The side test looks a thousandth of the shape's larger extent to either side of a piece, so
    // it scales with the shape.
    float probe = 1e-3f * std::max(box.x1 - box.x0, box.y1 - box.y0);
    for (const Segment& seg : pieces) {
        Vec2 mid = (seg.a + seg.b) * 0.5f, e = seg.b - seg.a;
        Vec2 side = Vec2{-e.y, e.x} * (probe / std::sqrt(Dot(e, e)));
        // In a five-pointed star drawn as five long crossing lines, the tips have winding 1 and
        // the middle 2. Pieces around the middle have filled space on both sides and are dropped,
        // leaving the ten outer ones.
        if (Filled(Winding(mid + side)) != Filled(Winding(mid - side))) boundary_.push_back(seg);
    }
}

int Raster::Shape::Winding(Vec2 p) const {
    int winding = 0;
    size_t n = points_.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = points_[j], b = points_[i];
        Vec2 e = b - a, w = p - a;
        // Counts upward and downward crossings of the point's height on one side of it. Taking the
        // lower end as included and the upper as not makes a vertex shared by two edges count
        // once.
        if (a.y <= p.y) {
            if (b.y > p.y && Cross(e, w) > 0) ++winding;
        } else if (b.y <= p.y && Cross(e, w) < 0) {
            --winding;
        }
    }
    return winding;
}

bool Raster::Shape::Filled(int winding) const {
    // Winding 2 is filled under non-zero and empty under even-odd. Comparing the remainder with 0
    // also works for negative windings, where it is -1.
    return rule_ == FillRule::NonZero ? winding != 0 : (winding % 2) != 0;
}

float Raster::Shape::PolygonDistance(Vec2 p) const {
    // One pass finds both the nearest edge, kept squared until the end, and the winding, which
    // decides the sign.
    float best = std::numeric_limits<float>::max();
    int winding = 0;
    size_t n = points_.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = points_[j], b = points_[i];
        Vec2 e = b - a, w = p - a;
        float h = Clamp01(Dot(w, e) * invLen2_[i]);
        Vec2 q = w - e * h;
        best = std::min(best, Dot(q, q));
        if (a.y <= p.y) {
            if (b.y > p.y && Cross(e, w) > 0) ++winding;
        } else if (b.y <= p.y && Cross(e, w) < 0) {
            --winding;
        }
    }
    // The nearest edge so far may be one running through the filled inside, so the search is
    // repeated over the true outline only. The winding still comes from the full set of edges.
    if (!boundary_.empty()) {
        best = std::numeric_limits<float>::max();
        for (const Segment& seg : boundary_) {
            float d = SegmentDistance(p, seg.a, seg.b, seg.invLen2);
            best = std::min(best, d * d);
        }
    }
    float d = std::sqrt(best);
    return Filled(winding) ? -d : d;
}

Raster::Box Raster::Shape::Bounds() const {
    Box b = LocalBounds();
    if (b.Empty()) return b;
    // Shrinking is ignored here: the box may be larger than the shape, which costs a little time,
    // but must not be smaller, which would cut it off.
    float g = std::max(grow_, 0.0f);
    return {b.x0 + shift_.x - g, b.y0 + shift_.y - g, b.x1 + shift_.x + g, b.y1 + shift_.y + g};
}

Raster::Box Raster::Shape::LocalBounds() const {
    switch (kind_) {
        case Kind::Empty:
            return {};
        case Kind::RoundedRect:
        case Kind::Ellipse:
            return {v_[0] - v_[2], v_[1] - v_[3], v_[0] + v_[2], v_[1] + v_[3]};
        case Kind::Ring:
        case Kind::Arc: {
            // An arc takes the box of its whole ring, which is simple and always large enough.
            float r = v_[2] + v_[3];
            return {v_[0] - r, v_[1] - r, v_[0] + r, v_[1] + r};
        }
        case Kind::Capsule: {
            float r = v_[4];
            return {std::min(v_[0], v_[2]) - r, std::min(v_[1], v_[3]) - r, std::max(v_[0], v_[2]) + r,
                    std::max(v_[1], v_[3]) + r};
        }
        case Kind::Polygon: {
            Box b{kFar, kFar, -kFar, -kFar};
            for (Vec2 q : points_) {
                b.x0 = std::min(b.x0, q.x);
                b.y0 = std::min(b.y0, q.y);
                b.x1 = std::max(b.x1, q.x);
                b.y1 = std::max(b.y1, q.y);
            }
            return b;
        }
        case Kind::Union: {
            Box b;
            for (const Shape& s : parts_) b = Join(b, s.Bounds());
            return b;
        }
        case Kind::Intersect:
            return Meet(parts_[0].Bounds(), parts_[1].Bounds());
        case Kind::Subtract:
            return parts_[0].Bounds();
    }
    return {};
}

Raster::Paint Raster::Paint::Solid(Color c) {
    Paint p;
    p.from = p.to = c;
    return p;
}

Raster::Paint Raster::Paint::Vertical(float y0, Color top, float y1, Color bottom) {
    // Both ends share the same x, so the gradient depends on y alone.
    return Linear({0, y0}, top, {0, y1}, bottom);
}

Raster::Paint Raster::Paint::Horizontal(float x0, Color left, float x1, Color right) {
    return Linear({x0, 0}, left, {x1, 0}, right);
}

Raster::Paint Raster::Paint::Linear(Vec2 p0, Color from, Vec2 p1, Color to) {
    Paint p;
    p.kind = Kind::Linear;
    p.from = from;
    p.to = to;
    p.p0 = p0;
    p.p1 = p1;
    return p;
}

Raster::Paint Raster::Paint::Radial(Vec2 centre, float r0, Color inner, float r1, Color outer) {
    Paint p;
    p.kind = Kind::Radial;
    p.from = inner;
    p.to = outer;
    p.p0 = centre;
    p.r0 = r0;
    p.r1 = r1;
    return p;
}

Raster::Paint Raster::Paint::Smooth() const {
    Paint p = *this;
    p.smooth = true;
    return p;
}

Color Raster::Paint::At(Vec2 p) const {
    // Prepares a sampler on each call; Fill keeps one for all its pixels instead.
    return Sampler(*this).At(p);
}

void Raster::SetTransform(const Transform& t) {
    // The three values describe one transform and have to change together. The smallest scale is
    // used so that a distance turned into pixels is never overstated, even when the axes are
    // stretched differently.
    transform_ = t;
    inverse_ = t.Inverse();
    pixelsPerUnit_ = t.MinScale();
}

void Raster::FitUnits(float w, float h) {
    if (!(w > 0 && h > 0)) return;
    // Replaces the current transform. A 100x50 unit area on a 200x100 image gets a scale of 2 both
    // ways.
    SetTransform(Transform::Scale(image_.width / w, image_.height / h));
}

template <class Dist, class Cover, class Apply>
void Raster::Scan(Box units, float marginUnits, float ramp, float slack, Dist&& dist, Cover&& cover,
                  Apply&& apply) {
    if (image_.Empty() || units.Empty() || !(pixelsPerUnit_ > 0)) return;
    // Widens the box by the soft edge plus one pixel, converted to units: a ramp of 0.5 at 2
    // pixels per unit adds 0.75.
    float m = marginUnits + (ramp + 1) / pixelsPerUnit_;
    // All four corners are mapped, since under a rotation any of them may end up outermost.
    Vec2 corners[4] = {{units.x0 - m, units.y0 - m},
                       {units.x1 + m, units.y0 - m},
                       {units.x0 - m, units.y1 + m},
                       {units.x1 + m, units.y1 + m}};
    float px0 = kFar, py0 = kFar, px1 = -kFar, py1 = -kFar;
    for (Vec2 c : corners) {
        Vec2 q = transform_.Apply(c);
        px0 = std::min(px0, q.x);
        py0 = std::min(py0, q.y);
        px1 = std::max(px1, q.x);
        py1 = std::max(py1, q.y);
    }
    // Clamped before the casts: shapes far off the image (or NaN) must not overflow an int.
    auto clampTo = [](float v, int hi) {
        return v > 0 ? static_cast<int>(std::min(v, static_cast<float>(hi))) : 0;
    };
    int x0 = clampTo(std::floor(px0), image_.width), x1 = clampTo(std::ceil(px1), image_.width);
    int y0 = clampTo(std::floor(py0), image_.height), y1 = clampTo(std::ceil(py1), image_.height);
    // Distance fields change by at most a pixel per pixel, so one sample at a tile's centre tells
    // whether the whole tile is inside or outside. Big tiles are tried first, then small ones, and
    // only small tiles along an edge are sampled pixel by pixel.
    auto classify = [&](int tx0, int ty0, int tx1, int ty1) {
        // Half the span between the tile's outermost pixel centres. For a full 16x16 tile it is
        // 7.5 each way, so with slack 1 and ramp 0.5 a centre more than about 11.1 pixels from the
        // edge settles the whole tile.
        float hx = (tx1 - tx0 - 1) * 0.5f, hy = (ty1 - ty0 - 1) * 0.5f;
        float reach = slack * (std::sqrt(hx * hx + hy * hy) + ramp);
        float dc = dist(inverse_.Apply({(tx0 + tx1) * 0.5f, (ty0 + ty1) * 0.5f}));
        return dc > reach ? -1 : (dc < -reach ? 1 : 0);
    };
    auto fillInside = [&](int tx0, int ty0, int tx1, int ty1) {
        for (int y = ty0; y < ty1; ++y) {
            Vec2 q = inverse_.Apply({tx0 + 0.5f, y + 0.5f});
            uint8_t* px = image_.At(tx0, y);
            for (int x = tx0; x < tx1; ++x, px += 4) {
                apply(px, q, 1.0f);
                // One pixel to the right is a constant step in units, so the full mapping is
                // needed only once per row.
                q.x += inverse_.a;
                q.y += inverse_.b;
            }
        }
    };
    // Along a row the distance also bounds how many of the next pixels are certainly outside (or
    // inside), so those are skipped (or filled) without sampling.
    auto trace = [&](int tx0, int ty0, int tx1, int ty1) {
        const float step = 1 / slack;
        for (int y = ty0; y < ty1; ++y) {
            Vec2 q0 = inverse_.Apply({tx0 + 0.5f, y + 0.5f});
            for (int x = tx0; x < tx1;) {
                Vec2 q{q0.x + (x - tx0) * inverse_.a, q0.y + (x - tx0) * inverse_.b};
                float d = dist(q);
                // Capped at the row's end before the cast, as far-off distances overflow an int.
                float room = static_cast<float>(tx1 - x);
                if (d >= ramp) {
                    // With d = 5.5, ramp 0.5 and slack 1 this moves on by 6 pixels: the current
                    // one and five more, the last of which is still at least 0.5 away. The added 1
                    // guarantees progress.
                    x += 1 + static_cast<int>(std::min((d - ramp) * step, room));
                    continue;
                }
                if (d <= -ramp) {
                    int end = std::min(tx1, x + 1 + static_cast<int>(std::min((-ramp - d) * step, room)));
                    fillInside(x, y, end, y + 1);
                    x = end;
                    continue;
                }
                float cov = cover(d);
                if (cov > 0) apply(image_.At(x, y), q, cov);
                ++x;
            }
        }
    };
    // Tiles at the right and bottom are cut to the region. Those certainly outside are left
    // untouched, those certainly inside are filled without further sampling, and the rest are
    // traced.
    constexpr int kTile = 16;
    for (int by = y0; by < y1; by += kTile) {
        int by1 = std::min(by + kTile, y1);
        for (int bx = x0; bx < x1; bx += kTile) {
            int bx1 = std::min(bx + kTile, x1);
            int side = classify(bx, by, bx1, by1);
            if (side > 0) {
                fillInside(bx, by, bx1, by1);
            } else if (side == 0) {
                trace(bx, by, bx1, by1);
            }
        }
    }
}

void Raster::Clear(Color c) {
    // Overwrites every pixel, alpha included, without blending and regardless of the transform.
    uint8_t bytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i + 3 < image_.rgba.size(); i += 4) std::copy(bytes, bytes + 4, &image_.rgba[i]);
}

void Raster::Fill(const Shape& shape, const Paint& paint) {
    Sampler sampler(paint);
    bool solid = paint.kind == Paint::Kind::Solid;
    // The sampler has already clamped this colour, which is what allows Byte to go without a
    // clamp.
    Color c = sampler.from;
    uint8_t packed[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    bool opaque = solid && c.a >= 1;
    float ppu = pixelsPerUnit_;
    // Coverage falls from 1 to 0 across one pixel centred on the edge: 0.5 at distance 0, 0.25 at
    // 0.25. It ends at half a pixel either way, hence the ramp of 0.5.
    Scan(
        shape.Bounds(), 0, 0.5f, shape.Slack(), [&](Vec2 q) { return shape.Distance(q) * ppu; },
        [](float d) { return Clamp01(0.5f - d); },
        [&](uint8_t* px, Vec2 q, float cov) {
            if (opaque && cov >= 1) {
                std::copy(packed, packed + 4, px);
            } else if (solid) {
                Blend(px, c, c.a * cov);
            } else {
                // `q` is in units, so gradients follow the shape through any transform.
                Color g = sampler.At(q);
                Blend(px, g, g.a * cov);
            }
        });
}

void Raster::Erase(const Shape& shape, float strength) {
    strength = Clamp01(strength);
    float ppu = pixelsPerUnit_;
    // Only alpha is lowered and the colour bytes stay. Half strength at full coverage takes alpha
    // 255 to 128.
    Scan(
        shape.Bounds(), 0, 0.5f, shape.Slack(), [&](Vec2 q) { return shape.Distance(q) * ppu; },
        [](float d) { return Clamp01(0.5f - d); },
        [&](uint8_t* px, Vec2, float cov) { px[3] = Byte(px[3] / 255.0f * (1 - cov * strength)); });
}

void Raster::Shadow(const Shape& shape, Vec2 offset, float blur, Color color) {
    // A Gaussian blur of an edge is an S-curve across it; a smoothstep over the distance field is a
    // close, far cheaper stand-in that also works for concave and combined shapes.
    float ppu = pixelsPerUnit_;
    // Never narrower than half a pixel, so a blur of 0 still gets a smoothed edge.
    float soft = std::max(blur * ppu, 0.5f);
    Color c = Clamped(color);
    Shape moved = shape.Moved(offset);
    // The edge itself gets half coverage, fading to none at `soft` outside and full at `soft`
    // inside. With soft 8, a point 4 pixels out gets about 0.16. The inside is painted too, so a
    // shadow belongs before the shape it lies under.
    Scan(
        moved.Bounds(), blur, soft, moved.Slack(), [&](Vec2 q) { return moved.Distance(q) * ppu; },
        [soft](float d) { return 1 - SmoothStep(Clamp01((d + soft) / (2 * soft))); },
        [&](uint8_t* px, Vec2, float cov) { Blend(px, c, c.a * cov); });
}

Color Raster::Over(Color dst, Color src) {
    float keep = dst.a * (1 - src.a);
    float oa = src.a + keep;
    // Two fully transparent colours leave no alpha to divide by.
    if (oa <= 0) return {0, 0, 0, 0};
    return {(src.r * src.a + dst.r * keep) / oa, (src.g * src.a + dst.g * keep) / oa,
            (src.b * src.a + dst.b * keep) / oa, oa};
}

void Raster::Over(PixelImage& dst, const PixelImage& src, int x, int y) {
    if (dst.Empty() || src.Empty()) return;
    // Limits the loops to the overlap, so `src` may hang over any side: at x = -3 its first three
    // columns are skipped.
    int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    int sx1 = std::min(src.width, dst.width - x), sy1 = std::min(src.height, dst.height - y);
    constexpr float k = 1.0f / 255.0f;
    for (int sy = sy0; sy < sy1; ++sy) {
        for (int sx = sx0; sx < sx1; ++sx) {
            const uint8_t* s = src.At(sx, sy);
            Blend(dst.At(x + sx, y + sy), {s[0] * k, s[1] * k, s[2] * k}, s[3] * k);
        }
    }
}

Color Raster::Lighter(Color c, float amount) {
    amount = Clamp01(amount);
    return {Lerp(c.r, 1.0f, amount), Lerp(c.g, 1.0f, amount), Lerp(c.b, 1.0f, amount), c.a};
}

Color Raster::Darker(Color c, float amount) {
    // An amount of 0.25 leaves three quarters of each channel; alpha is unchanged.
    float k = 1 - Clamp01(amount);
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace tf
