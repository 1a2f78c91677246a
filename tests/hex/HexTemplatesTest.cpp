/*
 * Checks the hex block list from the installed resources, first as data and then as the nodes the
 * tray view builds from it. Both tests fetch their templates through HexTemplates, which loads the
 * catalogue afresh and fails if the loader logged a skipped entry. The first test reduces a
 * template to its set of (row, column) offsets and examines those for connection, duplicates,
 * weights and fit on the default board. The second compares drawn positions with the offsets
 * HexGeometry gives for the same rows and columns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/res/Resources.h"
#include "grid/BlockCatalogue.h"
#include "hex/HexArt.h"
#include "hex/HexBoardLayout.h"
#include "hex/HexTrayView.h"
#include "support/LogCapture.h"
#include "support/TestContext.h"

namespace tf {
namespace {

using Cell = std::pair<int, int>;

std::vector<Block> HexTemplates() {
    Resources res;
    res.SetRoots(Resources::DefaultRoots("/proc/self/exe"));
    test::CapturedLog log;
    auto list = BlockCatalogue::Load(res, "shapes/hexBlockList", 3);
    EXPECT_FALSE(log.Contains("skipped")) << log.Text();
    return list;
}

// Being a set, the result ignores the order in which a template lists its cells, so two templates
// with the same cells compare equal.
std::set<Cell> Offsets(const Block& b) {
    std::set<Cell> s;
    for (const BlockShapeDetails& d : b.ObjectDetails.objectBlocksids) s.insert({d.rowID, d.columnId});
    return s;
}

// Flood fill from the smallest cell over the six hex neighbours; the set must not be empty. (1,-1)
// and (-1,1) are neighbours but (1,1) is not, so {(0,0),(1,1)} counts as two separate parts.
bool Connected(const std::set<Cell>& cells) {
    std::set<Cell> seen{*cells.begin()};
    std::vector<Cell> todo{*cells.begin()};
    while (!todo.empty()) {
        auto [r, c] = todo.back();
        todo.pop_back();
        for (auto [dr, dc] : {Cell{0, 1}, Cell{0, -1}, Cell{1, 0}, Cell{-1, 0}, Cell{1, -1}, Cell{-1, 1}})
            if (cells.count({r + dr, c + dc}) && seen.insert({r + dr, c + dc}).second)
                todo.push_back({r + dr, c + dc});
    }
    return seen.size() == cells.size();
}

TEST(HexTemplates, TheCatalogueHoldsPlaceableHexShapesWithTheSingleHexFirst) {
    std::vector<Block> list = HexTemplates();
    ASSERT_GE(list.size(), 10u);
    EXPECT_EQ(Offsets(list[0]), (std::set<Cell>{{0, 0}}));
    HexBoardLayout board = HexBoardLayout::Default();
    std::set<std::set<Cell>> shapes;
    for (const Block& b : list) {
        SCOPED_TRACE(b.name);
        std::set<Cell> cells = Offsets(b);
        EXPECT_TRUE(cells.count({0, 0})) << "the probe lies on one of the shape's own cells";
        EXPECT_TRUE(Connected(cells));
        EXPECT_TRUE(shapes.insert(cells).second) << "a second template of the same shape";
        // Reads three weights, so blockProbability must hold at least three entries.
        EXPECT_TRUE(std::any_of(b.blockProbability.begin(), b.blockProbability.begin() + 3,
                                [](int w) { return w > 0; }));
        bool fits = false;
        for (Cell at : board.cells)
            fits = fits || std::all_of(cells.begin(), cells.end(), [&](Cell o) {
                       return board.Has(at.first + o.first, at.second + o.second);
                   });
        EXPECT_TRUE(fits);
    }
    // Bars of 2 to 4 cells in each of the three line directions.
    for (auto [dr, dc] : {Cell{0, 1}, Cell{1, 0}, Cell{1, -1}})
        for (int n = 2; n <= 4; ++n) {
            bool found = false;
            for (const std::set<Cell>& s : shapes) {
                // Sizes must be equal, or a bar inside a larger shape would count.
                if (static_cast<int>(s.size()) != n) continue;
                // Sets sort by row, then column, and all three directions step upwards in that
                // order, so the smallest cell is the bar's start.
                Cell first = *s.begin();
                bool bar = true;
                for (int i = 0; i < n; ++i)
                    bar = bar && s.count({first.first + i * dr, first.second + i * dc});
                found = found || bar;
            }
            EXPECT_TRUE(found) << "bar of " << n << " along " << dr << "," << dc;
        }
}

// A dragged shape is shown at 0.9: there its cells are exactly one board offset from the probe, so
// a shape held with its probe over a cell covers exactly the cells the fit rule tests.
using HexShapeDrawing = test::ContextTest;

TEST_F(HexShapeDrawing, ADraggedShapeCoversTheCellsOfItsOffsets) {
    HexGeometry g;
    for (const Block& b : HexTemplates()) {
        auto shape = HexTrayView::BuildShape(b, b.name + "(Clone)", HexArt::ImageList(), g);
        Node* inner = shape->Find(NodeTrayView::kInnerName);
        ASSERT_TRUE(inner);
        Node* probe = inner->Find(NodeTrayView::kProbeName);
        ASSERT_TRUE(probe);
        const auto& cells = b.ObjectDetails.objectBlocksids;
        // The extra child is the probe. Cell nodes must come first and in list order, since
        // Child(i) is compared with cells[i] below.
        ASSERT_EQ(inner->ChildCount(), cells.size() + 1);
        for (size_t i = 0; i < cells.size(); ++i) {
            Vec2 d = (inner->Child(i)->anchoredPosition - probe->anchoredPosition) * HexTrayView::kDragScale;
            Vec2 want = g.Offset(static_cast<float>(cells[i].rowID), static_cast<float>(cells[i].columnId));
            EXPECT_NEAR(d.x, want.x, 1e-3) << b.name;
            EXPECT_NEAR(d.y, want.y, 1e-3) << b.name;
        }
    }
}

}  // namespace
}  // namespace tf
