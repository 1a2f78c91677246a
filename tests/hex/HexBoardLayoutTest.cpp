#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/res/Resources.h"
#include "hex/HexBoardLayout.h"
#include "hex/HexLines.h"
#include "support/LogCapture.h"

namespace tf {
namespace {

using Cell = std::pair<int, int>;

HexBoardLayout Authored() {
    Resources res;
    res.SetRoots(Resources::DefaultRoots("/proc/self/exe"));
    test::CapturedLog log;
    HexBoardLayout layout = HexBoardLayout::Load(res);
    EXPECT_FALSE(log.Contains("built-in")) << log.Text();
    return layout;
}

// The existing cells a walk passes, in walk order, and whether it ended through its bounds.
std::vector<Cell> Walk(const HexBoardLayout& b, const RowColumnData& l, bool& ended) {
    std::vector<Cell> cells;
    int r = l.RowStartIndex, c = l.columnStartIndex, steps = 0;
    for (; steps < HexLines::kMaxWalk && r <= l.rowLastElement && c <= l.columnLastElement;
         ++steps, r += l.AddtoRow, c += l.AddtoColumn)
        if (b.Has(r, c)) cells.push_back({r, c});
    ended = steps < HexLines::kMaxWalk;
    return cells;
}

TEST(HexBoardLayout, AuthoredBoardIsTheSide5HexagonAroundTheCentre) {
    HexBoardLayout b = Authored();
    EXPECT_EQ(b.rows, 9);
    EXPECT_EQ(b.columns, 9);
    std::set<Cell> expected;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (std::abs(r - 4) <= 4 && std::abs(c - 4) <= 4 && std::abs(r - 4 + c - 4) <= 4)
                expected.insert({r, c});
    EXPECT_EQ(expected.size(), 61u);
    EXPECT_EQ(std::set<Cell>(b.cells.begin(), b.cells.end()), expected);
    EXPECT_TRUE(std::is_sorted(b.cells.begin(), b.cells.end()));  // row-major
    EXPECT_EQ(b.geometry.Centre(4, 4), Vec2(0, 0));
}

// Every entry, walked, passes a straight run of drawn centres one pitch apart that is a whole line
// of the drawing (no cell continues it either way); the first list runs down-right, the second
// down-left; and every slanted line of the drawing is listed exactly once.
TEST(HexBoardLayout, EveryListEntryIsOneWholeSlantedLineOfTheDrawnCells) {
    HexBoardLayout b = Authored();
    const HexGeometry& g = b.geometry;
    std::map<std::vector<Cell>, int> listed;
    auto check = [&](const std::vector<RowColumnData>& list, float expectDx) {
        for (const RowColumnData& l : list) {
            bool ended = false;
            std::vector<Cell> cells = Walk(b, l, ended);
            SCOPED_TRACE(testing::Message() << "walk from " << l.RowStartIndex << "," << l.columnStartIndex);
            EXPECT_TRUE(ended);
            ASSERT_GE(cells.size(), 5u);
            Vec2 step = g.Centre(cells[1].first, cells[1].second) - g.Centre(cells[0].first, cells[0].second);
            EXPECT_NEAR(step.Length(), g.pitch, 1e-3);
            EXPECT_NEAR(step.x, expectDx, 1e-3);
            EXPECT_LT(step.y, 0);
            for (size_t i = 1; i < cells.size(); ++i) {
                Vec2 d = g.Centre(cells[i].first, cells[i].second) -
                         g.Centre(cells[i - 1].first, cells[i - 1].second);
                EXPECT_NEAR(d.x, step.x, 1e-3);
                EXPECT_NEAR(d.y, step.y, 1e-3);
            }
            // No drawn cell before the first or after the last along the same line.
            for (auto [r, c] : b.cells) {
                Vec2 before = g.Centre(cells.front().first, cells.front().second) - step;
                Vec2 after = g.Centre(cells.back().first, cells.back().second) + step;
                EXPECT_GT((g.Centre(r, c) - before).Length(), 1.0f);
                EXPECT_GT((g.Centre(r, c) - after).Length(), 1.0f);
            }
            ++listed[cells];
        }
    };
    check(b.column1List, g.pitch / 2);
    check(b.column2List, -g.pitch / 2);
    // The drawing's own slanted lines: cells grouped by where they cross the top row's line.
    std::map<std::pair<int, long>, std::vector<Cell>> drawn;
    for (auto [r, c] : b.cells) {
        Vec2 p = g.Centre(r, c);
        for (int dir : {1, -1}) {
            // Back along the line's step (dir * pitch / 2, -row spacing) to where it crosses y = 0.
            float x0 = p.x + dir * (g.pitch / 2) * p.y / g.RowSpacing();
            drawn[{dir, std::lround(x0 * 10)}].push_back({r, c});
        }
    }
    EXPECT_EQ(drawn.size(), 18u);
    for (auto& [key, cells] : drawn) {
        std::sort(cells.begin(), cells.end());
        EXPECT_EQ(listed[cells], 1) << "line through " << cells.front().first << "," << cells.front().second;
    }
    EXPECT_EQ(listed.size(), 18u);
}

TEST(HexBoardLayout, UnusableTextsAreRejectedAndTheBuiltInBoardStandsIn) {
    const std::string good =
        R"({"rows":2,"columns":2,"cells":["xx",".x"],"column1List":[[0,1,0,0,1,1]],"column2List":[]})";
    ASSERT_TRUE(HexBoardLayout::Parse(good, "good"));
    EXPECT_EQ(HexBoardLayout::Parse(good, "good")->cells, (std::vector<Cell>{{0, 0}, {0, 1}, {1, 1}}));
    const char* bad[] = {
        "{",                                                                               // not JSON
        R"({"rows":0,"columns":2,"cells":[],"column1List":[],"column2List":[]})",          // no rows
        R"({"rows":2,"columns":2,"cells":["xx"],"column1List":[],"column2List":[]})",      // a row short
        R"({"rows":2,"columns":2,"cells":["xx","x"],"column1List":[],"column2List":[]})",  // a short row
        R"({"rows":2,"columns":2,"cells":["xx","xx"],"column2List":[]})",                  // no first list
        // Sizes that are no whole number an int holds (each once threw or overflowed).
        R"({"rows":2.14e55,"columns":2,"cells":["xx","xx"],"column1List":[],"column2List":[]})",
        R"({"rows":"2","columns":2,"cells":["xx","xx"],"column1List":[],"column2List":[]})",
        R"({"rows":2.5,"columns":2,"cells":["xx","xx"],"column1List":[],"column2List":[]})",
    };
    test::CapturedLog log;
    for (const char* text : bad) EXPECT_FALSE(HexBoardLayout::Parse(text, "bad")) << text;
    // An entry that does not walk (no step, or steps that never reach an end) is skipped alone.
    auto lines = HexBoardLayout::Parse(
        R"({"rows":1,"columns":1,"cells":["x"],"column1List":[[0,0,0,0,8,8],[0,-1,0,0,8,8],[0,1],[0,1,0,0,0,0]],"column2List":[]})",
        "lines");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->column1List.size(), 1u);
    EXPECT_EQ(log.Count("skipped: not a line"), 3);
    // Line numbers, a pitch and a centre out of range are dropped alone, the defaults kept.
    auto odd = HexBoardLayout::Parse(
        R"({"rows":1,"columns":1,"pitch":1e300,"centre":[1e300,"4"],"cells":["x"],"column1List":[[0,1,0,1e300,0,0]],"column2List":[]})",
        "odd");
    ASSERT_TRUE(odd);
    EXPECT_TRUE(odd->column1List.empty());
    EXPECT_EQ(odd->geometry.pitch, HexGeometry{}.pitch);
    EXPECT_EQ(odd->geometry.centreRow, HexGeometry{}.centreRow);
    Resources none;
    HexBoardLayout fallback = HexBoardLayout::Load(none, "hex/Nowhere");
    EXPECT_EQ(fallback.cells.size(), 61u);
    EXPECT_TRUE(log.Contains("built-in board"));
}

}  // namespace
}  // namespace tf
