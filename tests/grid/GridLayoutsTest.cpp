/*
 * Checks two screen layouts first as data, then as a running game. One test walks each layout's
 * JSON through Collect, which gathers component types, text keys and sprite names into a Found
 * record, and then looks those up in the context's registries and in both languages. The other
 * opens a classic game, resizes the window three times and compares cell, coin and control
 * positions with coordinates computed from the tip parent's frame.
 */
#include <gtest/gtest.h>

#include <set>

#include "grid/GamePlayTestSupport.h"
#include "present/GameArt.h"
#include "present/LocalizationManager.h"

namespace tf::test {
namespace {

constexpr const char* kLayouts[] = {"UI/Screens/GamePlayUI", "UI/Popups/SelectBrixelModelPopup"};

// Sets fold repeats, so a sprite used by many nodes is looked up and reported once per layout.
struct Found {
    std::set<std::string> types, textIDs, sprites;
};

// Goes depth first and adds to the same `out`, so one call on the root gathers the whole tree. A
// node without "components" or "children" is no error; that branch is just skipped.
void Collect(const nlohmann::json& n, Found& out) {
    if (auto comps = n.find("components"); comps != n.end())
        for (auto& c : *comps) {
            std::string type = c.value("type", "");
            out.types.insert(type);
            if (type == "UIText" && !c.value("textID", "").empty()) out.textIDs.insert(c.value("textID", ""));
            // Only these two component types have their "sprite" checked; an empty name means no
            // lookup.
            if ((type == "Image" || type == "BoardCells") && !c.value("sprite", "").empty())
                out.sprites.insert(c.value("sprite", ""));
        }
    if (auto kids = n.find("children"); kids != n.end())
        for (auto& k : *kids) Collect(k, out);
}

class GridLayouts : public GridScreenTest {};

TEST_F(GridLayouts, BuildFromKnownPartsWithTextsInEveryLanguage) {
    RegisterGameArt(ctx->sprites);
    auto table = ctx->resources.LoadText("text/localization", {".csv"});
    ASSERT_TRUE(table);
    for (const char* path : kLayouts) {
        SCOPED_TRACE(path);
        auto text = ctx->resources.LoadText(path, {".json"});
        ASSERT_TRUE(text);
        // With exceptions turned off, malformed JSON comes back as a discarded value, which the
        // next line turns into a test failure.
        auto desc = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_FALSE(desc.is_discarded());
        Found found;
        Collect(desc, found);
        for (auto& t : found.types) EXPECT_TRUE(ctx->layouts.Has(t)) << "component type " << t;
        for (auto& s : found.sprites) EXPECT_NE(ctx->sprites.Find(s), nullptr) << "sprite " << s;
        for (const char* locale : {"en_US", "zh_CN"}) {
            LocalizationManager loc(*table);
            loc.Enable(locale);
            // A key that comes back unchanged counts as untranslated, so a translation spelled
            // exactly like its key would fail too.
            for (auto& key : found.textIDs) EXPECT_NE(loc.GetTextByKey(key), key) << locale << ": " << key;
        }
    }
    EXPECT_NE(ui->Get(UIScreens::GamePlayUI), nullptr);
    EXPECT_NE(ui->Get(UIScreens::SelectBrixelModelPopup), nullptr);
    EXPECT_TRUE(ctx->layouts.Errors().empty());
}

// The board frame: cell (r, c) sits at the score tip's base plus (55 c, -55 r) in the tip parent's
// space, and the coin target (300, 520) of that space lies on the top bar's coin counter.
TEST_F(GridLayouts, TheBoardFrameMatchesTheTipAndCoinCoordinatesOnEveryScreenShape) {
    // Loaded under the UI root because the counter is later found from there by the path
    // "CoinObj/TotalCoinbg".
    ASSERT_NE(ctx->layouts.Load(ctx->resources, "UI/Parts/CoinObj", ui->nodePtr()), nullptr);
    Open(GameMode::classic);
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}, std::pair{1280, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ctx->Resize(w, h);
        Frames(1);
        Node* tipParent = game->node().Find("GamePlay-Content/Play-Area/TipParent");
        Affine frame = tipParent->LocalToCanvas();
        // The off-diagonal cells would show swapped axes: (4, 7) belongs 7 pitches right and 4
        // down, an offset of (385, -220).
        for (auto [r, c] : {Cell{0, 0}, Cell{0, 9}, Cell{9, 0}, Cell{4, 7}}) {
            Vec2 expected =
                frame.Apply(game->ininTipNumV3 + Vec2{c * GamePlay::kCellPitch, -r * GamePlay::kCellPitch});
            Vec2 actual = CellNode(r, c)->CanvasPosition();
            EXPECT_NEAR(actual.x, expected.x, 1e-3) << r << "," << c;
            EXPECT_NEAR(actual.y, expected.y, 1e-3) << r << "," << c;
        }
        Vec2 coinTarget = frame.Apply({300, 520});
        Rect counter = ui->node().Find("CoinObj/TotalCoinbg")->CanvasRect();
        EXPECT_TRUE(counter.Contains(coinTarget)) << coinTarget.x << "," << coinTarget.y;
        // Centred, and everything the player touches stays on the canvas, 24 units in.
        const Vec2 canvas = ctx->canvas.size;
        // The mean of two opposite corner cells is the board's centre. Only its x is compared, so
        // the board may sit higher or lower on different shapes.
        Vec2 middle = (CellNode(0, 0)->CanvasPosition() + CellNode(9, 9)->CanvasPosition()) / 2;
        EXPECT_NEAR(middle.x, 0, 1e-3);
        for (const char* path : {"GamePlay-Content/TopBar/Pause", "GamePlay-Content/ScoreRow/Hammer",
                                 "GamePlay-Content/NextBlocks-Container/objcontainer1",
                                 "GamePlay-Content/NextBlocks-Container/objcontainer3"}) {
            // Canvas coordinates have their origin in the centre and the rect's x and y are its
            // low edges. On a canvas 720 units wide the allowed span is -336 to 336.
            Rect r = game->node().Find(path)->CanvasRect();
            EXPECT_GE(r.x, -canvas.x / 2 + 24) << path;
            EXPECT_LE(r.x + r.w, canvas.x / 2 - 24) << path;
            EXPECT_GE(r.y, -canvas.y / 2 + 24) << path;
            EXPECT_LE(r.y + r.h, canvas.y / 2 - 24) << path;
        }
        // The tray lies below the board.
        EXPECT_LT(SlotNode(1)->CanvasRect().y + SlotNode(1)->CanvasRect().h, CellNode(9, 0)->CanvasRect().y);
    }
}

}  // namespace
}  // namespace tf::test
