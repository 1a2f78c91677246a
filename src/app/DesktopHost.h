#pragma once
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/SdlEvents.h"

namespace tf {

class Context;
class Presenter;
class FrameStats;

// The desktop window: SDL video, the renderer choice, the frame loop with its idle wait.
class DesktopHost {
  public:
    DesktopHost(Context& ctx, const Options& options, FrameStats* stats);
    ~DesktopHost();
    // False, with the reason in Error(), when no window can be made (no display).
    bool Init();
    const std::string& Error() const { return error_; }
    // Runs until the window is closed and the game has saved. Returns the exit code.
    int Run(std::chrono::steady_clock::time_point processStart);
    // One iteration: events, one game frame, a draw if something changed (everything after a
    // resize or an expose), presented. Exposed for tests.
    void Step(double realDelta);
    // Real seconds the loop may sleep for input once idle: until the next due routine, delayed
    // call or tween; infinity when nothing is waiting on time.
    double IdleWaitSeconds() const;
    // Frames presented so far.
    uint64_t Presented() const { return presented_; }
    void HandleEvent(const SDL_Event& e);
    SDL_Window* Window() const { return window_; }
    const std::string& RendererName() const { return rendererName_; }
    bool Closing() const { return closing_; }

  private:
    bool CreateRenderer(bool software);
    void SyncSize();
    // The window's size, maximized and fullscreen state, for the next start.
    void RememberWindow();
    bool WantSoftware();
    bool ProbeIsSoftwareRasterizer();

    Context& ctx_;
    Options options_;
    FrameStats* stats_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Presenter> presenter_;
    SdlEvents events_;
    std::string error_, rendererName_;
    bool closing_ = false;
    bool presentedOnce_ = false;
    bool fullscreen_ = false;
    bool software_ = false;
    bool repaint_ = true;  // the window lost its contents or changed size: present a whole frame
    bool woke_ = false;    // the last wait ended on its timeout, not on an event
    int idleFrames_ = 0;
    uint64_t presented_ = 0;
};

}  // namespace tf
