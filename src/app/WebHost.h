#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tf {

class Context;
class DesktopHost;
class Driver;
class FrameStats;

// The browser page: the desktop host's frame step driven by the page's animation frames, the saves
// folder mirrored to the browser's storage after each commit, and the page's back and visibility.
class WebHost {
  public:
    WebHost(Context& ctx, DesktopHost& host, FrameStats* stats);
    // Hands the loop to the browser; never returns (the page keeps the program alive).
    [[noreturn]] void Run(std::chrono::steady_clock::time_point processStart);
    // The page became hidden or is going away: write everything and mirror it now.
    void Flush();
    // The browser could not store the saves folder.
    void SyncFailed();
    void SyncSucceeded();
    // The browser's back: the game's own back key.
    void Back();
    // The page's read-only look at the game, for its tests: the driver's "node", "screens", "find"
    // and "pref.get", "point" (a node's centre in page pixels) and "canvas" (the size the game draws at). One
    // JSON command in, one out.
    std::string Query(const std::string& line);
    static WebHost* Instance() { return instance_; }
    ~WebHost();

  private:
    static void Frame(void* self);
    void Step();
    void RenderOneTrack();

    Context& ctx_;
    DesktopHost& host_;
    FrameStats* stats_;
    std::chrono::steady_clock::time_point start_, last_;
    bool presentedOnce_ = false;
    bool stopped_ = false;
    bool syncProblemShown_ = false;
    std::unique_ptr<Driver> driver_;
    // Music tracks not shipped with the page, rendered by the game's synthesizer once it runs.
    std::vector<std::string> musicToRender_;
    int frames_ = 0;
    int chinese_ = -1;
    static WebHost* instance_;
};

}  // namespace tf
