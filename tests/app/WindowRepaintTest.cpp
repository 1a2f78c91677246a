#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/DesktopHost.h"
#include "app/Options.h"
#include "engine/scene/Image.h"
#include "support/TestContext.h"
#include "support/XWindowProbe.h"

namespace tf {
namespace {

using Shown = test::XServer::Shown;

class DesktopWindow : public test::ContextTest {
  protected:
    void SetUp() override {
        if (!server.Start()) GTEST_SKIP() << "no X server: Xvfb could not be started";
        setenv("DISPLAY", server.Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // A red window with a blue corner pinned to its top right: a stale or stretched frame shows it
        // in the wrong place, a missing one shows black.
        Node* back = Root()->CreateChild("back");
        back->StretchToParent();
        back->AddComponent<Image>("", Color(1, 0, 0, 1));
        Node* corner = Root()->CreateChild("corner");
        corner->anchorMin = corner->anchorMax = {1, 1};
        corner->sizeDelta = {60, 60};
        corner->anchoredPosition = {-30, -30};
        corner->AddComponent<Image>("", Color(0, 0, 1, 1));
    }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }
    // Runs the loop (no input) until the window shows the expected frame, or gives up.
    Shown StepUntilShown(DesktopHost& host, int width, int height) {
        Shown s;
        for (int i = 0; i < 300; ++i) {
            host.Step(1.0 / 60.0);
            s = server.Look(host.Window());
            if (s.width == width && s.height == height && s.topRight == 0x0000FF && s.bottomLeft == 0xFF0000)
                break;
            SDL_Delay(5);
        }
        return s;
    }

    test::XServer server;
};

TEST_F(DesktopWindow, ResizeAndExposePresentAFreshFrameAtTheNewSizeWithoutInput) {
    Options opt;
    opt.width = 320;
    opt.height = 480;
    opt.sizeGiven = true;
    opt.renderer = "software";
    DesktopHost host(*ctx, opt, nullptr);
    ASSERT_TRUE(host.Init()) << host.Error();
    SDL_ShowWindow(host.Window());
    Shown first = StepUntilShown(host, 320, 480);
    EXPECT_EQ(first.width, 320);
    EXPECT_EQ(first.topRight, 0x0000FFu);
    EXPECT_EQ(first.bottomLeft, 0xFF0000u);

    // Larger: the corner follows the top right of the new size.
    SDL_SetWindowSize(host.Window(), 400, 560);
    Shown grown = StepUntilShown(host, 400, 560);
    EXPECT_EQ(grown.width, 400);
    EXPECT_EQ(grown.height, 560);
    EXPECT_EQ(grown.topRight, 0x0000FFu);
    EXPECT_EQ(grown.bottomLeft, 0xFF0000u);

    // Hidden and shown again: the server lost the contents and asks for them (an expose).
    uint64_t before = host.Presented();
    SDL_HideWindow(host.Window());
    host.Step(1.0 / 60.0);
    SDL_ShowWindow(host.Window());
    Shown exposed = StepUntilShown(host, 400, 560);
    EXPECT_GT(host.Presented(), before);
    EXPECT_EQ(exposed.topRight, 0x0000FFu);
    EXPECT_EQ(exposed.bottomLeft, 0xFF0000u);
}

}  // namespace
}  // namespace tf
