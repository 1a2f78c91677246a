/*
 * Tests building node trees from JSON layout files, and which links the platform agrees to open. A
 * layout test writes its files into a temporary folder that SetUp makes the resource root, loads
 * one by name without its extension, and inspects nodes found by path. SetUp also registers the
 * Probe component type that some layouts name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Platform.h"
#include "engine/scene/HitArea.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "support/TestContext.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

struct Probe : Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

class Layouts : public test::ContextTest {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders; TearDown deletes the folder after each test.
        dir = fs::temp_directory_path() / ("tenfold-layout-" + std::to_string(::getpid()));
        fs::create_directories(dir / "UI");
        ctx->resources.SetRoots({dir.string()});
        ctx->layouts.Register("Probe", [](Node& n, const nlohmann::json&) { n.AddComponent<Probe>(); });
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is written before a
    // Load that follows. Folders are not created here.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    fs::path dir;
};

TEST_F(Layouts, BuildsNodesComponentsAndIncludes) {
    Write("UI/Bar.json", R"({"name":"Bar","anchor":"stretch-top","pivot":[0.5,1],"size":[0,120],
        "components":[{"type":"Image","sprite":"panel","imageType":"Sliced","color":"#FF0000"}]})");
    Write("UI/Screen.json", R"({"name":"Screen","anchor":"stretch","components":[{"type":"Probe"}],
        "children":[{"include":"UI/Bar"},
                    {"name":"Go","size":[200,88],"pos":[0,-100],"components":[{"type":"Button","action":"Play"}],
                     "children":[{"name":"Label","anchor":"stretch","components":[{"type":"Text","text":"Play","size":34,"bold":true}]}]},
                    {"name":"Hidden","active":false,"components":[{"type":"Probe"},{"type":"Mystery"}]}]})");
    auto screen = ctx->layouts.Load(ctx->resources, "UI/Screen", Root());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->GetComponent<Probe>()->enables, 1);  // enabled once, when placed
    Node* bar = screen->Find("Bar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetComponent<Image>()->type, Image::Type::Sliced);
    EXPECT_EQ(bar->GetComponent<Image>()->color, Color(1, 0, 0, 1));
    // y is the rect's lower edge, so y + h is its top: 640 above a centred origin, the top of the
    // canvas.
    EXPECT_FLOAT_EQ(bar->CanvasRect().y + bar->CanvasRect().h, 640);
    auto* button = screen->Find("Go")->GetComponent<Button>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->action, "Play");
    EXPECT_EQ(screen->Find("Go/Label")->GetComponent<Text>()->text, "Play");
    // The unknown "Mystery" component does not stop the load, and the inactive node gets its Probe
    // without enabling it.
    Node* hidden = screen->Find("Hidden");
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(hidden->GetComponent<Probe>()->enables, 0);
}

TEST_F(Layouts, MissingOrBrokenLayoutsAreLoggedNotFatal) {
    EXPECT_EQ(ctx->layouts.Load(ctx->resources, "UI/Nowhere"), nullptr);
    Write("UI/Broken.json", "{\"name\": ");
    EXPECT_EQ(ctx->layouts.Load(ctx->resources, "UI/Broken"), nullptr);
    Write("UI/Loop.json", R"({"include":"UI/Loop"})");
    EXPECT_EQ(ctx->layouts.Load(ctx->resources, "UI/Loop"), nullptr);
    // Each level includes itself twice: 2^64 nodes unless a load has a budget.
    Write("UI/Fan.json", R"({"name":"n","children":[{"include":"UI/Fan"},{"include":"UI/Fan"}]})");
    // A limit on depth alone would not do, since the nodes double at each level: 20 levels already
    // make over a million. The whole load fails rather than returning a partial tree.
    EXPECT_EQ(ctx->layouts.Load(ctx->resources, "UI/Fan"), nullptr);
    EXPECT_EQ(ctx->resources.FindFile("../etc/passwd"), std::nullopt);  // never leaves the data folders
}

TEST_F(Layouts, HitAreasTakeTheirShapeByName) {
    Write("UI/Hexes.json", R"({"name":"Hexes","children":[
        {"name":"Flat","size":[100,80],"components":[{"type":"HitArea","shape":"hexFlat"}]},
        {"name":"Pointy","size":[80,100],"components":[{"type":"HitArea","shape":"hexPointy"}]},
        {"name":"Odd","size":[80,100],"components":[{"type":"HitArea","shape":"circle"}]}]})");
    auto root = ctx->layouts.Load(ctx->resources, "UI/Hexes", Root());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Find("Flat")->GetComponent<HitArea>()->shape, HitShape::HexFlat);
    EXPECT_EQ(root->Find("Pointy")->GetComponent<HitArea>()->shape, HitShape::HexPointy);
    // An unknown shape name still gives a HitArea, with the plain rectangle as its shape.
    EXPECT_EQ(root->Find("Odd")->GetComponent<HitArea>()->shape, HitShape::Rect);
}

TEST(Links, OnlyWebLinksOpen) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {{"https://example.org/privacy", true}, {"HTTP://example.org", true},
                 {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
                 {"market://details?id=x", false},      {"https://", false},
                 {"https://ex.org/\nrm -rf", false},    {"", false}};
    Platform p;
    // The scheme is matched without regard to case, and it is not enough by itself: a link with no
    // host or with a line break is refused.
    for (auto c : cases) EXPECT_EQ(p.OpenURL(c.url), c.opens) << c.url;
    // The cases share one Platform, so the accepted links add up here; refused ones are not
    // recorded.
    EXPECT_EQ(p.openedUrls.size(), 2u);
}

}  // namespace
}  // namespace tf
