#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/scene/HitArea.h"
#include "support/TestContext.h"

namespace tf {
namespace {

// The six corners of the hexagon fitted to a rect centred at the origin.
std::vector<Vec2> Corners(HitShape shape, float w, float h) {
    std::vector<Vec2> c{{w / 2, 0},  {w / 4, h / 2},   {-w / 4, h / 2},
                        {-w / 2, 0}, {-w / 4, -h / 2}, {w / 4, -h / 2}};
    if (shape == HitShape::HexPointy)
        for (Vec2& v : c) v = {v.y * w / h, v.x * h / w};
    return c;
}

// Just inside and just outside every corner and every edge (midpoint and quarter points), moved
// along the outward normal of the edge or the corner's direction from the centre.
TEST(HitShapes, HexagonsAreExactNearEveryEdgeAndCorner) {
    const float eps = 0.05f;
    struct Case {
        HitShape shape;
        float w, h;
    } cases[] = {
        {HitShape::HexFlat, 100, 100 * std::numbers::sqrt3_v<float> / 2},
        {HitShape::HexPointy, 100 * std::numbers::sqrt3_v<float> / 2, 100},
        {HitShape::HexFlat, 80, 40},  // stretched outlines stay exact too
        {HitShape::HexPointy, 30, 90},
    };
    for (const Case& k : cases) {
        Rect r{-k.w / 2, -k.h / 2, k.w, k.h};
        std::vector<Vec2> cs = Corners(k.shape, k.w, k.h);
        for (size_t i = 0; i < cs.size(); ++i) {
            SCOPED_TRACE(testing::Message()
                         << "shape " << int(k.shape) << " " << k.w << "x" << k.h << " corner " << i);
            Vec2 a = cs[i], b = cs[(i + 1) % cs.size()];
            Vec2 dir = a / a.Length();
            EXPECT_TRUE(HitArea::ShapeContains(k.shape, r, a - dir * eps));
            EXPECT_FALSE(HitArea::ShapeContains(k.shape, r, a + dir * eps));
            Vec2 e = b - a;
            Vec2 normal = Vec2{e.y, -e.x} / e.Length();
            if (normal.x * a.x + normal.y * a.y < 0) normal = normal * -1;
            for (float t : {0.25f, 0.5f, 0.75f}) {
                Vec2 p = Lerp(a, b, t);
                EXPECT_TRUE(HitArea::ShapeContains(k.shape, r, p - normal * eps)) << "edge t " << t;
                EXPECT_FALSE(HitArea::ShapeContains(k.shape, r, p + normal * eps)) << "edge t " << t;
            }
        }
        // The rect's own corners lie outside the hexagon; the centre inside.
        EXPECT_TRUE(HitArea::ShapeContains(k.shape, r, {0, 0}));
        for (Vec2 p : {Vec2{k.w / 2 - eps, k.h / 2 - eps}, Vec2{-k.w / 2 + eps, -k.h / 2 + eps}})
            EXPECT_FALSE(HitArea::ShapeContains(k.shape, r, p));
    }
    EXPECT_FALSE(HitArea::ShapeContains(HitShape::HexFlat, Rect{0, 0, 0, 10}, {0, 5}));
}

class HexHitAreas : public test::ContextTest {
  protected:
    HitArea* Hex(const char* name, Vec2 pos, Vec2 size, HitShape shape) {
        Node* n = Root()->CreateChild(name);
        n->sizeDelta = size;
        n->anchoredPosition = pos;
        auto* h = n->AddComponent<HitArea>();
        h->shape = shape;
        return h;
    }
};

// Neighbours of a flat-topped tiling overlap in their rects: a point in the overlap belongs to the
// hexagon that really contains it, whatever the drawing order, and the gap between a row's
// hexagons is no cell.
TEST_F(HexHitAreas, TiledNeighboursResolveToTheHexagonContainingThePoint) {
    const float side = 40, w = 2 * side, h = side * std::numbers::sqrt3_v<float>;
    HitArea* centre = Hex("centre", {0, 0}, {w, h}, HitShape::HexFlat);
    HitArea* upRight = Hex("upRight", {1.5f * side, h / 2}, {w, h}, HitShape::HexFlat);
    HitArea* right = Hex("right", {3 * side, 0}, {w, h}, HitShape::HexFlat);
    std::vector<Node*> roots{Root()};
    // On the shared edge from (side, 0) to (side / 2, h / 2), pushed a little to either side.
    Vec2 mid{0.75f * side, h / 4};
    Vec2 normal{std::numbers::sqrt3_v<float> / 2, 0.5f};
    EXPECT_EQ(InputSystem::HitTest(roots, mid - normal * 0.1f), centre);
    EXPECT_EQ(InputSystem::HitTest(roots, mid + normal * 0.1f), upRight);
    // In the top-right corner of the centre's rect, outside its hexagon: the neighbour's.
    EXPECT_EQ(InputSystem::HitTest(roots, {side - 1, h / 2 - 1}), upRight);
    // Where the missing lower-right neighbour would be: no hexagon.
    EXPECT_EQ(InputSystem::HitTest(roots, {1.5f * side, -h / 2 + 1}), nullptr);
    EXPECT_EQ(InputSystem::HitTest(roots, {3 * side - 1, 0}), right);
}

TEST_F(HexHitAreas, PaddingScaleAndRotationApplyToTheOutline) {
    HitArea* a = Hex("a", {100, 100}, {100, 100}, HitShape::HexPointy);
    EXPECT_TRUE(a->Contains({100, 149}));   // top corner
    EXPECT_FALSE(a->Contains({149, 149}));  // rect corner
    a->padding = 10;
    EXPECT_TRUE(a->Contains({100, 159}));
    EXPECT_FALSE(a->Contains({100, 161}));
    a->padding = 0;
    a->node().localScale = {2, 2};
    EXPECT_TRUE(a->Contains({100, 199}));
    EXPECT_FALSE(a->Contains({100, 201}));
    a->node().localScale = {1, 1};
    EXPECT_FALSE(a->Contains({110, 148}));  // beside the top corner
    EXPECT_TRUE(a->Contains({148, 110}));   // on the upright right edge
    a->node().rotation = 90;                // turned a quarter, the pointy outline is flat-topped
    EXPECT_TRUE(a->Contains({110, 148}));
    EXPECT_FALSE(a->Contains({148, 110}));
    auto clone = a->node().Clone();
    EXPECT_EQ(clone->GetComponent<HitArea>()->shape, HitShape::HexPointy);
}

}  // namespace
}  // namespace tf
