#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/input/InputSystem.h"
#include "grid/BlockManager.h"
#include "hex/HexBoardLayout.h"
#include "hex/HexBoardNodes.h"
#include "support/TestContext.h"

namespace tf {
namespace {

using Cell = std::pair<int, int>;

// The six corners of the pointy-topped hexagon of a cell, from the top going clockwise, and the
// neighbour across the edge that follows each corner.
struct Corner {
    Vec2 at;
    Cell across;
};
std::vector<Corner> Corners(const HexGeometry& g, int r, int c) {
    const Vec2 centre = g.Centre(r, c);
    const float R = g.pitch / std::numbers::sqrt3_v<float>;
    const Cell next[6] = {{r - 1, c + 1}, {r, c + 1}, {r + 1, c}, {r + 1, c - 1}, {r, c - 1}, {r - 1, c}};
    std::vector<Corner> out;
    for (int i = 0; i < 6; ++i) {
        float a = std::numbers::pi_v<float> / 2 - i * std::numbers::pi_v<float> / 3;
        out.push_back({centre + Vec2{R * std::cos(a), R * std::sin(a)}, next[i]});
    }
    return out;
}

class HexHitTests : public test::ContextTest {
  protected:
    void SetUp() override {
        layout = HexBoardLayout::Default();
        board = Root()->CreateChild("Board");
        board->anchoredPosition = {20, -30};
        board->localScale = {1.25f, 1.25f};
        HexBoardNodes::Build(*board, layout, "hexcell_empty", {1, 1, 1, 1});
    }
    // The cell the scene's hit test finds at a point of the board's space, or (-1, -1).
    Cell SceneHit(Vec2 local) {
        Vec2 canvas = board->LocalToCanvas().Apply(local);
        HitArea* hit = InputSystem::HitTest({Root()}, canvas);
        if (!hit) return {-1, -1};
        return BlockManager::ResolveCellName(hit->node().Name()).value_or(Cell{-2, -2});
    }
    Cell Expect(Cell c) { return layout.Has(c.first, c.second) ? c : Cell{-1, -1}; }

    HexBoardLayout layout;
    Node* board = nullptr;
};

// Just inside every corner and along every edge a point belongs to its own cell; just outside an
// edge, to the neighbour across it or, at the rim of the board, to no cell. The geometry's own
// rounding and the scene's hexagonal hit areas agree everywhere.
TEST_F(HexHitTests, PointsNearEveryEdgeAndCornerResolveToTheHexagonHoldingThem) {
    const float eps = 0.4f;
    const HexGeometry& g = layout.geometry;
    for (auto [r, c] : layout.cells) {
        SCOPED_TRACE(testing::Message() << "cell " << r << "," << c);
        const Vec2 centre = g.Centre(r, c);
        EXPECT_EQ(g.CellAt(centre), Cell(r, c));
        EXPECT_EQ(SceneHit(centre), Cell(r, c));
        std::vector<Corner> corners = Corners(g, r, c);
        for (size_t i = 0; i < corners.size(); ++i) {
            Vec2 a = corners[i].at, b = corners[(i + 1) % 6].at;
            Vec2 in = (centre - a) / (centre - a).Length();
            EXPECT_EQ(g.CellAt(a + in * eps), Cell(r, c)) << "corner " << i;
            EXPECT_EQ(SceneHit(a + in * eps), Cell(r, c)) << "corner " << i;
            Vec2 mid = (a + b) / 2;
            Vec2 out = (mid - centre) / (mid - centre).Length();
            for (float t : {0.1f, 0.5f, 0.9f}) {
                Vec2 p = Lerp(a, b, t);
                EXPECT_EQ(g.CellAt(p - out * eps), Cell(r, c)) << "edge " << i << " t " << t;
                EXPECT_EQ(SceneHit(p - out * eps), Cell(r, c)) << "edge " << i << " t " << t;
                EXPECT_EQ(g.CellAt(p + out * eps), corners[i].across) << "edge " << i << " t " << t;
                EXPECT_EQ(SceneHit(p + out * eps), Expect(corners[i].across)) << "edge " << i << " t " << t;
            }
        }
    }
    // Far outside the board, and in the holes' places: no cell.
    EXPECT_EQ(SceneHit(g.Centre(0, 0)), Cell(-1, -1));
    EXPECT_EQ(SceneHit(g.Centre(8, 8)), Cell(-1, -1));
    EXPECT_EQ(SceneHit({0, 400}), Cell(-1, -1));
}

TEST(HexGeometry, AnOffsetIsTheSameDisplacementAtEveryAnchor) {
    HexGeometry g;
    for (auto [dr, dc] : {Cell{0, 1}, Cell{1, 0}, Cell{1, -1}, Cell{-2, 3}})
        for (auto [r, c] : {Cell{0, 4}, Cell{4, 0}, Cell{4, 4}, Cell{7, 2}}) {
            Vec2 d = g.Centre(r + dr, c + dc) - g.Centre(r, c);
            Vec2 o = g.Offset(static_cast<float>(dr), static_cast<float>(dc));
            EXPECT_NEAR(d.x, o.x, 1e-3);
            EXPECT_NEAR(d.y, o.y, 1e-3);
        }
    // Neighbours are one pitch apart in all six directions.
    for (auto [dr, dc] : {Cell{0, 1}, Cell{1, 0}, Cell{1, -1}, Cell{0, -1}, Cell{-1, 0}, Cell{-1, 1}})
        EXPECT_NEAR(g.Offset(static_cast<float>(dr), static_cast<float>(dc)).Length(), g.pitch, 1e-3);
}

}  // namespace
}  // namespace tf
