#pragma once
#include <cstddef>  // PixelImage.h uses size_t without including it
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/util/Math.h"

namespace tf {

// Anti-aliased drawing into a PixelImage. Every shape is a signed distance field, so a pixel's
// coverage comes from the distance of its centre to the edge: edges stay smooth at any size without
// supersampling, and growing, shrinking, combining and blurring shapes are cheap operations on the
// distance. Drawing units are mapped to pixels by a transform; y points down, like image rows.
class Raster {
  public:
    enum class FillRule { EvenOdd, NonZero };

    // Drawing units to pixels: pixel = (a*x + c*y + tx, b*x + d*y + ty).
    struct Transform {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

        static Transform Scale(float sx, float sy);
        static Transform Translate(float x, float y);
        // Angles are radians from +x towards +y, which is clockwise on screen.
        static Transform Rotate(float radians, Vec2 pivot = {});
        // This transform first, then `next`.
        Transform Then(const Transform& next) const;
        Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Transform Inverse() const;
        // The smallest stretch the transform applies to any direction; distances in units times
        // this never overstate a distance in pixels, so edges never alias.
        float MinScale() const;
    };

    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return !(x1 > x0 && y1 > y0); }
    };

    class Shape {
      public:
        Shape() = default;  // the empty shape
        static Shape RoundedRect(float x, float y, float w, float h, float radius);
        static Shape Rect(float x, float y, float w, float h) { return RoundedRect(x, y, w, h, 0); }
        static Shape Circle(Vec2 centre, float radius);
        static Shape Ellipse(Vec2 centre, float rx, float ry);
        static Shape Ring(Vec2 centre, float outer, float inner);
        // A ring sector with round caps; angles as in Transform::Rotate, drawn from `from` to `to`.
        static Shape Arc(Vec2 centre, float radius, float thickness, float from, float to);
        static Shape Capsule(Vec2 a, Vec2 b, float radius);
        static Shape Polygon(std::vector<Vec2> points, FillRule rule = FillRule::NonZero);
        // `rotation` is the direction of the first outer point; -pi/2 points it up.
        static Shape Star(Vec2 centre, float outer, float inner, int points, float rotation);
        static Shape Union(std::vector<Shape> parts);
        static Shape Intersect(Shape a, Shape b);
        static Shape Subtract(Shape from, Shape cut);

        // Moves the edge outwards by `amount` (inwards when negative); growing rounds corners.
        Shape Grown(float amount) const;
        Shape Moved(Vec2 by) const;
        // Signed distance in drawing units: negative inside, positive outside.
        float Distance(Vec2 p) const;
        Box Bounds() const;
        // How far Distance may overstate the true distance (1 = never); the ellipse estimate does.
        float Slack() const;

      private:
        enum class Kind {
            Empty,
            RoundedRect,
            Ellipse,
            Ring,
            Arc,
            Capsule,
            Polygon,
            Union,
            Intersect,
            Subtract
        };
        // True distance (rather than a bound) to a shape: combinations only bound it.
        bool Exact() const;
        float LocalDistance(Vec2 p) const;
        float PolygonDistance(Vec2 p) const;
        void FindBoundary();
        int Winding(Vec2 p) const;
        bool Filled(int winding) const;
        Box LocalBounds() const;

        Kind kind_ = Kind::Empty;
        float v_[8] = {};
        std::vector<Vec2> points_;
        std::vector<float> invLen2_;  // per polygon edge, ending at the point of the same index
        std::vector<Shape> parts_;
        std::vector<Box> boxes_;  // bounds of each part of a union
        FillRule rule_ = FillRule::NonZero;
        struct Segment {
            Vec2 a, b;
            float invLen2;
        };
        // For a non-zero polygon whose outline crosses itself: the pieces of edges that bound it.
        std::vector<Segment> boundary_;
        Vec2 shift_;
        float grow_ = 0;
    };

    // What a shape is filled with: a colour or a two-stop gradient, positioned in drawing units.
    struct Paint {
        enum class Kind { Solid, Linear, Radial };
        Kind kind = Kind::Solid;
        Color from, to;
        Vec2 p0, p1;           // Linear: the two end points. Radial: p0 is the centre.
        float r0 = 0, r1 = 1;  // Radial radii of `from` and `to`.
        bool smooth = false;   // ease the blend in and out instead of linearly

        static Paint Solid(Color c);
        static Paint Vertical(float y0, Color top, float y1, Color bottom);
        static Paint Horizontal(float x0, Color left, float x1, Color right);
        static Paint Linear(Vec2 p0, Color from, Vec2 p1, Color to);
        static Paint Radial(Vec2 centre, float r0, Color inner, float r1, Color outer);
        Paint Smooth() const;
        Color At(Vec2 p) const;
    };

    explicit Raster(PixelImage& target) : image_(target) {}

    void SetTransform(const Transform& t);
    const Transform& GetTransform() const { return transform_; }
    // Stretches a w x h box of drawing units over the whole image.
    void FitUnits(float w, float h);

    void Clear(Color c = {0, 0, 0, 0});
    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Color c) { Fill(shape, Paint::Solid(c)); }
    // Removes coverage (destination-out): cuts holes into what is already drawn.
    void Erase(const Shape& shape, float strength = 1);
    // A soft shadow: the shape's alpha blurred by about `blur` units and offset.
    void Shadow(const Shape& shape, Vec2 offset, float blur, Color color);

    // Source-over in straight alpha.
    static Color Over(Color dst, Color src);
    // Composites `src` over `dst` with its top-left corner at pixel (x, y), clipped to `dst`.
    static void Over(PixelImage& dst, const PixelImage& src, int x, int y);
    // Moves a colour `amount` (0..1) of the way to white or to black, keeping its alpha.
    static Color Lighter(Color c, float amount);
    static Color Darker(Color c, float amount);

  private:
    // Visits the pixels near `units` (grown by `marginUnits`); `ramp` is the half-width in pixels
    // of the soft band across an edge and `slack` how far `dist` may overstate a distance.
    template <class Dist, class Cover, class Apply>
    void Scan(Box units, float marginUnits, float ramp, float slack, Dist&& dist, Cover&& cover,
              Apply&& apply);

    PixelImage& image_;
    Transform transform_;
    Transform inverse_;
    float pixelsPerUnit_ = 1;
};

}  // namespace tf
