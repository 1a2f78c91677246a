#pragma once
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "app/Options.h"

namespace tf {

class CaptureSink;
class Context;
class Driver;
class FrameStats;
class Presenter;

// The game as `tenfold --headless` runs it: its own store in the data folder, null audio, the
// offscreen presenter and the driver with every command. Tools that play the game in-process (the
// monkey) build the same thing, so their command logs replay in the real binary.
class HeadlessGame {
  public:
    struct Setup {
        std::shared_ptr<CaptureSink> log;
        FrameStats* stats = nullptr;
        // Called after every frame the driver plays.
        std::function<void()> afterFrame;
    };

    HeadlessGame(const Options& options, const std::string& executablePath, Setup setup);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Loads the start scene; false when it is unknown.
    bool Start();
    const std::string& StartSceneName() const { return startScene_; }
    Context& Ctx() { return *ctx_; }
    Driver& Drive() { return *driver_; }
    int RunScript(std::istream& in, std::ostream& out);

  private:
    std::string startScene_;
    std::unique_ptr<Context> ctx_;
    std::unique_ptr<Presenter> presenter_;
    std::unique_ptr<Driver> driver_;
};

}  // namespace tf
