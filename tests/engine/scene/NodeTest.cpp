/*
 * Exercises the node tree, the canvas scaling and the Event class through their public calls. The
 * node tests build small trees under the fixture's Root() and check either node state or a log
 * that Recorder components append to. Creation, activation and layout are checked without running
 * a frame, while destruction needs Frames() to finish. The canvas and event tests build their own
 * objects and use no context.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Canvas.h"
#include "engine/scene/Image.h"
#include "engine/util/Event.h"
#include "support/TestContext.h"

namespace tf {
namespace {

// Holds its log by shared pointer: components outlive the test body until the Context goes.
using SharedLog = std::shared_ptr<std::vector<std::string>>;
// Appends "tag:callback" entries to a log shared by several nodes, so one vector comparison checks
// both which callbacks ran and their order across nodes.
struct Recorder : Component {
    SharedLog log;
    std::string tag;
    Recorder(SharedLog l, std::string t) : log(std::move(l)), tag(std::move(t)) {}
    void OnEnable() override { log->push_back(tag + ":enable"); }
    void OnDisable() override { log->push_back(tag + ":disable"); }
    void Start() override { log->push_back(tag + ":start"); }
    void OnDestroy() override { log->push_back(tag + ":destroy"); }
};

class SceneGraph : public test::ContextTest {};

TEST_F(SceneGraph, ActivityPropagatesWithCallbacks) {
    auto shared = std::make_shared<std::vector<std::string>>();
    auto& log = *shared;
    Node* a = Root()->CreateChild("a");
    Node* b = a->CreateChild("b");
    a->AddComponent<Recorder>(shared, "a");
    b->AddComponent<Recorder>(shared, "b");
    // Both enables arrive inside AddComponent. No frame has run yet, and no start entry is
    // expected here.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enable", "b:enable"}));
    log.clear();
    // The child goes first, so when the parent follows, b is already inactive and must not log a
    // second disable.
    b->SetActive(false);
    a->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"b:disable", "a:disable"}));
    log.clear();
    a->SetActive(true);  // b stays inactive by itself
    EXPECT_EQ(log, (std::vector<std::string>{"a:enable"}));
    EXPECT_FALSE(b->ActiveInHierarchy());
    EXPECT_TRUE(a->ActiveInHierarchy());
    // A detached subtree joining an inactive parent gets no OnEnable until that parent activates.
    log.clear();
    auto loose = Node::Create("loose");
    loose->AddComponent<Recorder>(shared, "l");
    // Drops what the node logged while detached, leaving only the effect of the join. The entry
    // expected afterwards is a disable, so the component counted as enabled before it met the
    // inactive parent.
    log.clear();
    b->AddChild(loose);
    EXPECT_EQ(log, (std::vector<std::string>{"l:disable"}));
}

TEST_F(SceneGraph, FindPathsAndSiblingOrder) {
    Node* content = Root()->CreateChild("GamePlay-Content");
    Node* tray = content->CreateChild("NextBlocks-Container");
    content->CreateChild("Score");
    // Find follows a slash-separated path relative to the node it is called on, while FindDeep
    // takes a bare name and reaches the grandchild by itself.
    EXPECT_EQ(Root()->Find("GamePlay-Content/NextBlocks-Container"), tray);
    EXPECT_EQ(Root()->Find("GamePlay-Content/Missing"), nullptr);
    EXPECT_EQ(Root()->FindDeep("NextBlocks-Container"), tray);
    // The path leaves out the root's own name, so it can be passed back to Root()->Find().
    EXPECT_EQ(tray->Path(), "GamePlay-Content/NextBlocks-Container");
    EXPECT_EQ(tray->SiblingIndex(), 0);
    tray->SetAsLastSibling();
    EXPECT_EQ(tray->SiblingIndex(), 1);
    EXPECT_EQ(content->Child(0)->Name(), "Score");
}

TEST_F(SceneGraph, DestroyIsDeferredToEndOfFrame) {
    auto shared = std::make_shared<std::vector<std::string>>();
    auto& log = *shared;
    Node* n = Root()->CreateChild("doomed");
    // The recorder sits on the child, so its log shows that destroying a node takes the subtree
    // with it.
    n->CreateChild("kid")->AddComponent<Recorder>(shared, "k");
    NodeHandle h = n->Handle();
    log.clear();
    n->Destroy();
    EXPECT_FALSE(h.Alive());                    // dead to handles at once
    EXPECT_EQ(Root()->ChildCount(), 1u);       // still in the tree until the frame ends
    // Lookup by name already skips the node, although ChildCount still includes it.
    EXPECT_EQ(Root()->Find("doomed"), nullptr);
    Frames(1);
    EXPECT_EQ(Root()->ChildCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"k:disable", "k:destroy"}));
}

TEST_F(SceneGraph, RectLayoutAnchorsPivotScale) {
    // Root rect is the 720 x 1280 canvas centred at the origin.
    Node* bar = Root()->CreateChild("TopBar");
    // Anchors at x 0 to 1 stretch the bar across the parent, so sizeDelta.x of 0 means the full
    // 720. Both y anchors are 1, so sizeDelta.y is the plain height. With the pivot at its top
    // edge the bar hangs from y = 640 down to 520.
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    bar->sizeDelta = {0, 120};
    Rect r = bar->CanvasRect();
    EXPECT_FLOAT_EQ(r.x, -360);
    EXPECT_FLOAT_EQ(r.w, 720);
    EXPECT_FLOAT_EQ(r.y + r.h, 640);
    EXPECT_FLOAT_EQ(r.h, 120);

    Node* cell = Root()->CreateChild("cell");
    cell->sizeDelta = {52, 52};
    cell->anchoredPosition = {-238.6f, 279.84f};
    EXPECT_NEAR(cell->CanvasPosition().x, -238.6f, 1e-3);
    // World units are canvas units divided by 100: 279.84 becomes 2.7984.
    EXPECT_NEAR(cell->WorldPosition().y, 2.7984f, 1e-5);
    cell->localScale = {2, 2};
    Node* child = cell->CreateChild("probe");
    child->anchoredPosition = {10, 0};
    // -238.6 + 10 * 2 = -218.6.
    EXPECT_NEAR(child->CanvasPosition().x, -218.6f, 1e-3);  // parent scale applies to children
    // The setter has to undo the parent's offset and scale to land on the origin.
    child->SetWorldPosition({0, 0});
    EXPECT_NEAR(child->CanvasPosition().x, 0, 1e-3);
    EXPECT_NEAR(child->CanvasPosition().y, 0, 1e-3);
    // The hit area includes the node's own scale: 52 * 2 = 104 wide, so it reaches 52 to each side
    // of the centre. An offset of 50 is inside and 53 is outside.
    EXPECT_TRUE(cell->ContainsCanvasPoint({-238.6f + 50, 279.84f}));
    EXPECT_FALSE(cell->ContainsCanvasPoint({-238.6f + 53, 279.84f}));
}

TEST_F(SceneGraph, CloneCopiesTransformsAndImages) {
    Node* n = Root()->CreateChild("sampleBlock");
    n->sizeDelta = {52, 52};
    n->AddComponent<Image>("blue");
    n->CreateChild("label");
    auto copy = n->Clone();
    EXPECT_EQ(copy->Name(), "sampleBlock");
    ASSERT_NE(copy->GetComponent<Image>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Image>()->sprite, "blue");
    EXPECT_EQ(copy->ChildCount(), 1u);
    EXPECT_EQ(copy->sizeDelta, n->sizeDelta);
}

// The choice rests on the integer quotient h / w: 0 and 1 match the height, 2 matches the width.
// Matching height fixes the canvas at 1280 high, so 1280 x 800 gives 1280 * 1280 / 800 = 2048
// wide. Matching width fixes it at 720 wide, so 1080 x 2340 gives 2340 * 720 / 1080 = 1560 high.
TEST(CanvasScaling, MatchesHeightOrWidthByWholeRatio) {
    struct Case {
        int w, h;
        bool matchHeight;
        Vec2 size;
    } cases[] = {
        {720, 1280, true, {720, 1280}},     // 1280 / 720 = 1
        {1080, 1920, true, {720, 1280}},    // 1920 / 1080 = 1
        {1080, 2340, false, {720, 1560}},   // 2340 / 1080 = 2
        {1280, 800, true, {2048, 1280}},    // landscape: 0
        {1, 1, true, {1280, 1280}},
    };
    for (auto c : cases) {
        Canvas canvas;
        canvas.Resize(c.w, c.h);
        EXPECT_EQ(Canvas::MatchesHeight(c.w, c.h), c.matchHeight) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas.size.x, c.size.x, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas.size.y, c.size.y, 0.01) << c.w << "x" << c.h;
    }
    Canvas canvas;
    canvas.Resize(1080, 2340);
    Vec2 centre = canvas.ScreenToCanvas({540, 1170});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    // Screen y 0 is the top edge, which is half of the 1560 canvas height above the origin.
    Vec2 top = canvas.ScreenToCanvas({540, 0});
    EXPECT_NEAR(top.y, 780, 1e-3);  // y up
    Vec2 back = canvas.CanvasToScreen(top);
    EXPECT_NEAR(back.y, 0, 1e-3);
    canvas.Resize(0, 0);  // minimised windows report zero sizes
    EXPECT_GT(canvas.scale, 0);
}

TEST(Events, HandlersMayUnsubscribeAndSubscribeWhileRaised) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference and reads the real token
    // only when the event is raised.
    Event<int>::Token second = 0;
    ev.Subscribe([&](int) {
        calls.push_back("first");
        ev.Unsubscribe(second);
        ev.Subscribe([&](int) { calls.push_back("late"); });
    });
    second = ev.Subscribe([&](int) { calls.push_back("second"); });
    // Only the address matters, as the key that UnsubscribeOwner looks for.
    int owner = 0;
    ev.Subscribe([&](int v) { calls.push_back("owned" + std::to_string(v)); }, &owner);
    ev.Raise(1);
    // A handler removed during a raise is skipped even though its turn had not come, and one added
    // during a raise waits for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "owned1"}));
    calls.clear();
    ev.UnsubscribeOwner(&owner);
    ev.Raise(2);
    // The first handler runs again, so it unsubscribes a token that is already gone, which must do
    // no harm. It also adds another "late" handler, which again has to wait, so only one "late" is
    // logged.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

}  // namespace
}  // namespace tf
