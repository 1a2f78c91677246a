#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/StoredChecks.h"
#include "app/FrameStats.h"
#include "core/GameMode.h"
#include "engine/util/Math.h"
#include "engine/util/Random.h"

namespace tf {

class CaptureSink;
class HeadlessGame;
class Node;

struct MonkeyOptions {
    uint32_t seed = 1;
    int64_t frames = 30000;
    std::string dataDir;
    std::string outDir = ".";
    bool heartbeat = false;
    std::string executable;
};

// Plays the headless game in-process with random input on fixed frames and checks, every frame and
// on the store, what must always hold. Every action is a driver command; the commands are kept so
// that a violation leaves a script that replays it in the real binary.
class Monkey {
  public:
    using Json = nlohmann::json;
    explicit Monkey(MonkeyOptions options);
    ~Monkey();
    // 0 when the run ends without a violation, 1 after one.
    int Run();
    // The summary line.
    std::string Summary() const;

  private:
    enum Action { kTap, kDrag, kBack, kFocus, kKeys, kHost, kResize, kRestart, kActionCount };

    void Boot();
    void Shutdown();
    Json Do(const Json& command);
    void Frames(int count);
    void Act();
    void TapButton();
    void TapAnywhere();
    void DragSomething();
    void FocusLoss();
    void HoldKeys();
    void HostMessage();
    void Resize();
    void Restart(bool sendQuit, bool fresh = false);
    void OpenEveryMode();
    void SwitchMode();
    void OpenMode(GameMode mode);
    bool AtModeList() const;
    std::string ScreensState() const;
    Vec2 RandomPoint();
    struct Target {
        Vec2 at;
        Node* node;
    };
    enum Areas { kPressOnly, kDraggable, kAnyArea };
    std::vector<Target> Targets(Areas kind) const;
    static std::string PathOf(const Node* node);
    static Node* PieceProbe(Node* area, bool& isPiece);

    void AfterFrame();
    void CheckFrame();
    void CheckCoins();
    void CheckScreens();
    void CheckStore(const char* when);
    void CheckLog();
    void Violation(const std::string& what);
    void WriteReplay() const;

    MonkeyOptions options_;
    Random rng_;
    std::shared_ptr<CaptureSink> capture_;
    FrameStats stats_;
    std::unique_ptr<HeadlessGame> game_;
    std::vector<std::string> log_;
    int width_ = 720, height_ = 1280;
    int64_t frame_ = 0, nextStoreCheck_ = 600;
    int modeIndex_ = 0;
    GameMode playing_ = GameMode::classic;
    std::array<int64_t, kActionCount> actions_{};
    std::set<int> screens_;
    std::set<std::string> scenes_, modes_;
    int coinMin_ = 0, coinMax_ = 0, lastCoin_ = -1;
    int64_t checks_ = 0;
    int noFullScreenFrames_ = 0, frozenFrames_ = 0;
    StoredChecks stored_;
    // The folder the game runs on: the given one, or an empty one after a fresh start.
    std::string dataDir_;
    int64_t freshStarts_ = 0;
    // Presses per button path, so a tap can favour the buttons pressed least so far.
    std::map<std::string, int64_t> presses_;
    std::vector<int> prices_;
    std::string violation_;
    int64_t violationFrame_ = -1;
};

}  // namespace tf
