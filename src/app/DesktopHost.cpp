/*
 * Opens the SDL window, picks an accelerated or software renderer, and runs the game in a loop
 * that sleeps when nothing changes. Init must succeed before Run or Step, which use the window,
 * renderer and presenter it makes. Each Step drains the events, ticks the Context and draws;
 * repaint_ carries a lost or resized window from the event handler to the next draw, and
 * idleFrames_ counts quiet frames until Run may wait. Window state is kept in the preferences, the
 * outcome of the renderer probe in a file in the data folder.
 */
#include "app/DesktopHost.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "app/FrameStats.h"
#include "app/Presenter.h"
#include "app/WindowIcon.h"
#include "app/ShareCard.h"
#include "engine/Context.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/render/SceneRenderer.h"

namespace tf {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
// After this many frames with nothing to draw and nothing running, the loop waits for events.
constexpr int kIdleAfterFrames = 30;
constexpr const char* kWidthKey = "desktop.windowWidth";
constexpr const char* kHeightKey = "desktop.windowHeight";
constexpr const char* kMaximizedKey = "desktop.windowMaximized";
constexpr const char* kFullscreenKey = "desktop.fullscreen";

// A name such as renderD128 counts, card0 does not. A missing /dev/dri only sets ec and gives an
// empty listing, so the answer is false.
bool HasGpuRenderNode() {
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}
}  // namespace

DesktopHost::DesktopHost(Context& ctx, const Options& options, FrameStats* stats)
    : ctx_(ctx), options_(options), stats_(stats), events_(ctx) {}

DesktopHost::~DesktopHost() {
    // The presenter was built on the renderer and the renderer on the window, so they go in
    // reverse order.
    presenter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopHost::Init() {
    // A touch is one pointer press: SDL must not add mouse events for touches, nor touches for mice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Tenfold");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no display available (") + SDL_GetError() + ")";
        return false;
    }
    int w = options_.width, h = options_.height;
    auto& prefs = ctx_.prefs();
    // A size given in the options wins, then the remembered one, then one fitted to the screen.
    // The remembered size must reach the same 240 by 320 that is set as the window's minimum
    // below.
    bool remembered =
        !options_.sizeGiven && prefs.GetInt(kWidthKey) >= 240 && prefs.GetInt(kHeightKey) >= 320;
    if (remembered) {
        w = prefs.GetInt(kWidthKey);
        h = prefs.GetInt(kHeightKey);
    } else if (!options_.sizeGiven) {
        // A portrait window that fits the screen.
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 100) {
            // A usable height of 1080 gives h = 1020 and w = 1020 * 9 / 16 = 573, rounded down.
            // From 1340 up the window stays at 720 by 1280.
            h = std::min(1280, usable.h - 60);
            w = h * 9 / 16;
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow("Tenfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error_ = std::string("could not open a window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 240, 320);
    SetWindowIcon(window_, ctx_.sprites);
    if (!CreateRenderer(WantSoftware())) {
        error_ = std::string("could not create a renderer (") + SDL_GetError() + ")";
        return false;
    }
    if (remembered && prefs.GetInt(kMaximizedKey) == 1) SDL_MaximizeWindow(window_);
    if (options_.fullscreen || (!options_.sizeGiven && prefs.GetInt(kFullscreenKey) == 1)) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        fullscreen_ = true;
    }
    ctx_.platform.recordOnly = false;
    SyncSize();
    return true;
}

// A renderer named in the options wins, a machine without a render node goes to software, and
// otherwise the word stored by an earlier probe decides. A stored word other than "software" means
// accelerated, which CreateRenderer may still turn down.
bool DesktopHost::WantSoftware() {
    if (options_.renderer == "software") return true;
    if (options_.renderer == "accelerated") return false;
    if (!HasGpuRenderNode()) return true;  // no GPU: OpenGL would be the CPU rasterizer
    auto file = std::filesystem::path(ctx_.DataDir()) / "renderer";
    std::ifstream in(file);
    std::string remembered;
    if (in >> remembered) return remembered == "software";
    return false;  // try accelerated; the probe below remembers what it found
}

// Needs a current OpenGL context, so CreateRenderer calls it right after making an OpenGL
// renderer. When the function or its string cannot be had, the answer is false and the accelerated
// renderer is kept.
bool DesktopHost::ProbeIsSoftwareRasterizer() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!glGetString) return false;
    const unsigned char* r = glGetString(0x1F01 /* GL_RENDERER */);
    if (!r) return false;
    std::string name(reinterpret_cast<const char*>(r));
    spdlog::info("OpenGL renderer: {}", name);
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("Software") != std::string::npos;
}

bool DesktopHost::CreateRenderer(bool software) {
    bool probing = !software && options_.renderer.empty();
    if (!software) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        SDL_RendererInfo info{};
        if (renderer_ && probing && SDL_GetRendererInfo(renderer_, &info) == 0 &&
            std::string(info.name).rfind("opengl", 0) == 0 && ProbeIsSoftwareRasterizer()) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        if (!renderer_) software = true;
    }
    if (software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name ? info.name : "?";
    spdlog::info("renderer: {}", rendererName_);
    // By now software is also true when the accelerated attempt failed or was turned down, so the
    // next start can skip it. A renderer forced by the options is not written.
    if (probing && !ctx_.DataDir().empty()) {
        std::error_code ec;
        std::filesystem::create_directories(ctx_.DataDir(), ec);
        std::ofstream(std::filesystem::path(ctx_.DataDir()) / "renderer")
            << (software ? "software" : "accelerated");
    }
    presenter_ = std::make_unique<Presenter>(ctx_, renderer_);
    // The window surface keeps the last frame, so the software path redraws and presents only
    // what changed; a GPU back buffer is undefined after a present.
    software_ = rendererName_ == "software";
    presenter_->SetPartialRedraw(software_);
    InstallShareCapture(ctx_, *presenter_);
    return true;
}

// A fullscreen, minimized or maximized window returns before its size is written, so the last
// normal size survives. A 540 by 960 window that is then maximized keeps 540 and 960 stored, and
// Init creates it at that size before maximizing it.
void DesktopHost::RememberWindow() {
    Uint32 flags = SDL_GetWindowFlags(window_);
    auto& prefs = ctx_.prefs();
    prefs.SetInt(kFullscreenKey, fullscreen_ ? 1 : 0);
    if (fullscreen_ || (flags & SDL_WINDOW_MINIMIZED)) return;
    bool maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    prefs.SetInt(kMaximizedKey, maximized ? 1 : 0);
    if (maximized) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww >= 240 && wh >= 320) {
        prefs.SetInt(kWidthKey, ww);
        prefs.SetInt(kHeightKey, wh);
    }
}

// Window units and pixels differ on a high-DPI display: a 540 by 960 window may have 1080 by 1920
// pixels, so events_ gets both. Step calls this every frame, hence the canvas is resized only when
// its pixel size differs.
void DesktopHost::SyncSize() {
    int pw = 1, ph = 1, ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0 || pw < 1 || ph < 1) {
        pw = std::max(ww, 1);
        ph = std::max(wh, 1);
    }
    events_.SetWindowSize(ww, wh, pw, ph);
    if (pw != ctx_.canvas.pixelWidth || ph != ctx_.canvas.pixelHeight) ctx_.Resize(pw, ph);
}

void DesktopHost::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        // Closing the window is the same as confirming quit: the game saves first.
        ctx_.RaiseQuit();
        // This ends the loop in Run at its next test; a Step that is under way still ticks once
        // more.
        closing_ = true;
        return;
    }
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
         e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_EXPOSED)) {
        SyncSize();
        idleFrames_ = 0;
        repaint_ = true;
        if (e.window.event != SDL_WINDOWEVENT_EXPOSED && !options_.sizeGiven) RememberWindow();
    }
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
        if (presenter_) presenter_->Scene().HandleEvent(e);
        idleFrames_ = 0;
        repaint_ = true;
        return;
    }
    if (e.type == SDL_AUDIODEVICEADDED || e.type == SDL_AUDIODEVICEREMOVED) {
        ctx_.audio().OnSdlEvent(e);
        return;
    }
    if (events_.Handle(e)) idleFrames_ = 0;
    if (events_.fullscreenToggleRequested) {
        // Left set, the request would toggle the mode again on the next event.
        events_.fullscreenToggleRequested = false;
        fullscreen_ = !fullscreen_;
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        SyncSize();
        RememberWindow();
        repaint_ = true;
    }
}

void DesktopHost::Step(double realDelta) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // A size change may arrive without its event yet (a fullscreen switch): ask the window.
    SyncSize();
    auto t0 = std::chrono::steady_clock::now();
    ctx_.Tick(realDelta);
    auto t1 = std::chrono::steady_clock::now();
    bool minimized = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
    // While minimized nothing is drawn and repaint_ keeps its value, so a pending whole frame is
    // still owed after the restore.
    bool drew = !minimized && presenter_->Draw(repaint_);
    if (drew) {
        repaint_ = false;
        if (!software_) {
            SDL_RenderPresent(renderer_);
        } else {
            // SDL's software renderer queues its commands and draws them into the window surface,
            // so they must be flushed before the surface is shown. Only the damaged rectangles are
            // then sent, unless the whole frame was redrawn.
            SDL_RenderFlush(renderer_);
            const auto& rects = presenter_->Damage();
            if (presenter_->FullFrame())
                SDL_UpdateWindowSurface(window_);
            else
                SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        }
        ++presented_;
    }
    auto t2 = std::chrono::steady_clock::now();
    if (stats_) {
        stats_->AddUpdate(std::chrono::duration<double, std::milli>(t1 - t0).count());
        if (drew) stats_->AddRender(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    bool busy = IdleWaitSeconds() <= 0;
    // A drawn frame or pending work restarts the count; at 60 frames a second, 30 quiet frames are
    // half a second.
    idleFrames_ = (drew || busy) ? 0 : idleFrames_ + 1;
    // Woken by a due routine that changed nothing on screen: back to sleep at once.
    if (woke_ && !drew && !busy) idleFrames_ = kIdleAfterFrames;
    woke_ = false;
}

double DesktopHost::IdleWaitSeconds() const {
    double scale = ctx_.clock.timeScale;
    // A minimized window waits for its restore to repaint.
    bool minimized = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
    // While minimized, Step cannot draw and so does not clear repaint_. Counting it then would
    // hold the wait at 0 and keep the loop running until the restore.
    if ((repaint_ && !minimized) || ctx_.tweens.AnyMoving(scale) || ctx_.KeepAwakeRequested()) return 0;
    return ctx_.scheduler.NextDueSeconds(scale);
}

int DesktopHost::Run(std::chrono::steady_clock::time_point processStart) {
    using clock = std::chrono::steady_clock;
    const double kMaxDelta = ctx_.clock.maxDelta;
    SDL_ShowWindow(window_);
    auto last = clock::now();
    while (!closing_ && !ctx_.ExitRequested()) {
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        Step(dt);
        if (!presentedOnce_) {
            presentedOnce_ = true;
            double ms = std::chrono::duration<double, std::milli>(clock::now() - processStart).count();
            if (stats_) stats_->SetFirstFrame(ms);
            spdlog::info("first frame presented {:.1f} ms after start", ms);
            if (auto* deferred = dynamic_cast<DeferredAudioBackend*>(&ctx_.audio());
                deferred && !deferred->Attached())
                deferred->OpenOnFirstSound([] { return CreateAudioBackend(false); });
        }
        if (idleFrames_ >= kIdleAfterFrames) {
            // Nothing moves: sleep until input, or until the next routine or delayed call is due.
            double wait = IdleWaitSeconds();
            SDL_Event e;
            // The timeout is rounded up so that the loop does not wake before the work is due:
            // 0.0101 s becomes 11 ms. The cap of 86400 s keeps the product, 86,400,000 ms, within
            // an int.
            bool got = std::isinf(wait)
                           ? SDL_WaitEvent(&e) != 0
                           : SDL_WaitEventTimeout(
                                 &e, static_cast<int>(std::ceil(std::min(wait, 86400.0) * 1000.0))) != 0;
            // The time slept is no stall: the next frame advances by all of it.
            double slept = std::chrono::duration<double>(clock::now() - last).count();
            // With a normal limit of 0.1 s, a sleep of 5 s raises it to 5 for the next tick. The
            // normal limit returns below, on the first pass that does not wait.
            ctx_.clock.maxDelta = std::max(kMaxDelta, slept);
            if (got) {
                // The wait has taken this event off the queue, so the poll in Step will not see it
                // again.
                HandleEvent(e);
                idleFrames_ = 0;
            } else {
                woke_ = true;
            }
            continue;
        }
        ctx_.clock.maxDelta = kMaxDelta;
        // Software rendering has no vsync: cap the loop at 60 frames a second.
        auto spent = clock::now() - now;
        // The budget of about 16.7 ms counts from the start of the pass: after 4 ms of work the
        // loop sleeps some 12.7 ms, and not at all when a vsynced present has used it up.
        auto budget = std::chrono::duration<double>(kFrameSeconds);
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    ctx_.prefs().Commit();
    return 0;
}

}  // namespace tf
