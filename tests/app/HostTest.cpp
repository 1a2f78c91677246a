/*
 * Drives the SDL side of the desktop program with hand-made events. The SdlInput tests pass them
 * to SdlEvents, run a frame and look at what reached the hit areas or the key state. The
 * HostWindow tests open a DesktopHost on the dummy driver and take it through resizing,
 * minimising, renderer resets, closing and a remembered window size. An event given to the host
 * does not change the window itself, so the tests call SDL for the change and then report it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "app/DesktopHost.h"
#include "app/FrameStats.h"
#include "app/SdlEvents.h"
#include "engine/scene/HitArea.h"
#include "engine/scene/Image.h"
#include "support/TestContext.h"

namespace tf {
namespace {

class SdlInput : public test::ContextTest {
protected:
    void SetUp() override {
        // The target is as large as the 720 x 1280 window, so the presses in
        // OneTouchIsOnePointerPress land on it wherever they fall.
        Node* n = Root()->CreateChild("target");
        n->sizeDelta = {720, 1280};
        auto* h = n->AddComponent<HitArea>();
        h->onDown = [this](const PointerEvent&) { ++downs; };
        h->onClick = [this](const PointerEvent&) { ++clicks; };
    }
    // SDL gives finger positions as fractions of the window: (0.5, 0.5) in a 720 x 1280 window is
    // the point (360, 640), the same place as the synthetic mouse press.
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Mouse positions are in window points, unlike those of fingers. The which field tells a real
    // mouse from the one SDL makes up for touches, SDL_TOUCH_MOUSEID.
    SDL_Event Mouse(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    int downs = 0, clicks = 0;
};

TEST_F(SdlInput, OneTouchIsOnePointerPress) {
    SdlEvents events(*ctx);
    // The window's size in points comes first, then its size in pixels; here they are equal.
    events.SetWindowSize(720, 1280, 720, 1280);
    // SDL reports a touch both as a finger and as a synthetic mouse press; only one press counts.
    events.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 360, 640));
    events.Handle(Finger(SDL_FINGERDOWN, 2, 0.2f, 0.2f));  // a second finger is ignored
    events.Handle(Finger(SDL_FINGERUP, 2, 0.2f, 0.2f));
    // This release arrives while the first finger is still down, so it must not end the press or
    // add a click of its own.
    events.Handle(Mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 360, 640));
    events.Handle(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    Frames(1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    // A real mouse click still works.
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0, 100, 100));
    events.Handle(Mouse(SDL_MOUSEBUTTONUP, 0, 100, 100));
    Frames(1);
    EXPECT_EQ(downs, 2);
}

TEST_F(SdlInput, HiDpiPointsScaleToPixels) {
    ctx->Resize(1440, 2560);
    SdlEvents events(*ctx);
    // Two pixels to a point in both directions, so the mouse point (40, 40) below stands for pixel
    // (80, 80).
    events.SetWindowSize(720, 1280, 1440, 2560);
    Node* corner = Root()->CreateChild("corner");
    corner->anchorMin = corner->anchorMax = {0, 1};
    corner->sizeDelta = {100, 100};
    // The anchor is the top-left corner and y grows upwards, so a negative y moves the node down
    // into view.
    corner->anchoredPosition = {50, -50};
    int hits = 0;
    corner->AddComponent<HitArea>()->onDown = [&](const PointerEvent&) { ++hits; };
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0, 40, 40));  // points: near the top-left corner
    Frames(1);
    EXPECT_EQ(hits, 1);
}

TEST_F(SdlInput, EscapeIsTheBackKey) {
    SdlEvents events(*ctx);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    bool back = false;
    // Asked during the frame and latched, because GetKeyDown reports the moment of a press and
    // could be false again once the frame is over.
    ctx->onUpdate.Subscribe([&](float) { back = back || ctx->input.GetKeyDown(Key::Back); });
    events.Handle(e);
    Frames(1);
    EXPECT_TRUE(back);
}

// A real window on SDL's dummy video driver: no display needed.
class HostWindow : public test::ContextTest {
protected:
    void SetUp() override {
        // Has to be set before SDL's video starts, as SDL picks its driver then. The 1 replaces a
        // value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        dir = std::filesystem::temp_directory_path() / ("tenfold-host-" + std::to_string(::getpid()));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(HostWindow, SurvivesTinyResizeMinimizeAndRenderReset) {
    Options opt;
    opt.renderer = "software";
    opt.sizeGiven = true;
    FrameStats stats;
    DesktopHost host(*ctx, opt, &stats);
    // A machine where SDL cannot open even this window skips the test instead of failing it.
    if (!host.Init()) GTEST_SKIP() << "no SDL video: " << host.Error();
    Node* n = Root()->CreateChild("cell");
    n->sizeDelta = {52, 52};
    n->AddComponent<Image>("blue");
    host.Step(1.0 / 60);
    SDL_SetWindowSize(host.Window(), 1, 1);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    host.HandleEvent(resized);
    host.Step(1.0 / 60);
    // A 1 x 1 window must still leave at least one pixel and a positive scale, since a scale of
    // zero would break any division by it.
    EXPECT_GE(ctx->canvas.pixelWidth, 1);
    EXPECT_GT(ctx->canvas.scale, 0);
    SDL_MinimizeWindow(host.Window());
    host.Step(1.0 / 60);
    SDL_RestoreWindow(host.Window());
    SDL_SetWindowSize(host.Window(), 720, 1280);
    host.HandleEvent(resized);
    SDL_Event reset{};
    // SDL sends the first kind when the contents of render targets are lost and the second when
    // the textures themselves must be made again, so the host is given both.
    reset.type = SDL_RENDER_TARGETS_RESET;
    host.HandleEvent(reset);
    reset.type = SDL_RENDER_DEVICE_RESET;
    host.HandleEvent(reset);
    n->GetComponent<Image>()->color = Color(1, 0, 0, 1);  // something to draw again
    host.Step(1.0 / 60);
    EXPECT_EQ(ctx->canvas.pixelWidth, 720);
    // The four Step calls account for the four frames, the one made while minimised included.
    EXPECT_GE(stats.Frames(), 4u);
}

TEST_F(HostWindow, ClosingTheWindowRaisesQuitFirst) {
    Options opt;
    opt.renderer = "software";
    FrameStats stats;
    DesktopHost host(*ctx, opt, &stats);
    if (!host.Init()) GTEST_SKIP() << "no SDL video: " << host.Error();
    bool quit = false;
    ctx->onQuit.Subscribe([&] { quit = true; });
    SDL_Event e{};
    e.type = SDL_QUIT;
    host.HandleEvent(e);
    // Checked straight after HandleEvent with no Step between, so the event must be raised while
    // the close is being handled.
    EXPECT_TRUE(quit);
    EXPECT_TRUE(host.Closing());
}

TEST_F(HostWindow, RemembersItsSizeForTheNextStart) {
    // Stands for the size left by an earlier run, which the new window must open with.
    ctx->prefs().SetInt("desktop.windowWidth", 500);
    ctx->prefs().SetInt("desktop.windowHeight", 880);
    Options opt;
    opt.renderer = "software";
    FrameStats stats;
    {
        // The host lives in an inner block, so it is gone before the preferences are read: the
        // size may be saved on the resize or when the host ends.
        DesktopHost host(*ctx, opt, &stats);
        if (!host.Init()) GTEST_SKIP() << "no SDL video: " << host.Error();
        int w = 0, h = 0;
        SDL_GetWindowSize(host.Window(), &w, &h);
        EXPECT_EQ(w, 500);
        EXPECT_EQ(h, 880);
        SDL_SetWindowSize(host.Window(), 600, 960);
        SDL_Event resized{};
        resized.type = SDL_WINDOWEVENT;
        resized.window.event = SDL_WINDOWEVENT_RESIZED;
        host.HandleEvent(resized);
    }
    EXPECT_EQ(ctx->prefs().GetInt("desktop.windowWidth"), 600);
    EXPECT_EQ(ctx->prefs().GetInt("desktop.windowHeight"), 960);
}

}  // namespace
}  // namespace tf
