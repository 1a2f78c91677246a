#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/util/Math.h"

namespace tf {

class Context;
class Node;
class CaptureSink;
class FrameStats;

// The automation driver: one JSON command in, one JSON answer out, in order. A bad command answers
// {"ok":false,"error":...} and the run goes on; "expect" on any command checks fields of its answer.
class Driver {
public:
    using Json = nlohmann::json;
    using Command = std::function<Json(const Json& request)>;

    struct Hooks {
        std::function<bool(const std::string& file)> screenshot;
        std::shared_ptr<CaptureSink> log;
        FrameStats* stats = nullptr;
        // Draws the frame as a window would (offscreen); true when something was drawn. Called
        // after every frame once SetRenderFrames(true), so "stats" has render times.
        std::function<bool()> render;
        double frameSeconds = 1.0 / 60.0;
        // Runs after every frame (tools that watch each frame: the monkey's checks and heartbeat).
        std::function<void()> afterFrame;
    };

    Driver(Context& ctx, Hooks hooks);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    // Game modules add their commands ("screens", "open", "host", ...).
    void Register(const std::string& name, Command command) { commands_[name] = std::move(command); }
    // Told the key after "pref.set" or "pref.delete" changed it, so whoever keeps a copy of a stored
    // value (the profile's balance) can take the new one, as it would after its own write.
    void OnPreferenceChanged(std::function<void(const std::string& key)> listener) {
        preferenceListeners_.push_back(std::move(listener));
    }

    // Runs one command line. Empty lines and lines starting with '#' answer nothing (empty string).
    std::string ExecuteLine(const std::string& line);
    Json Execute(const Json& request);

    // After "quit", or once the game asked to exit (a confirmed quit).
    bool Finished() const;
    bool AnyExpectationFailed() const { return expectationFailed_; }
    // The script asked for the process to die as a kill -9 would, once this answer is out.
    bool KillRequested() const { return killRequested_; }
    // Plays one frame of game time (and records it in the stats).
    void Frame();
    void SetRenderFrames(bool on) { renderFrames_ = on; }
    bool RenderFrames() const { return renderFrames_; }

    // Resolves "A/B/C" from the scene roots, or from the first node named A anywhere.
    Node* ResolvePath(const std::string& path) const;
    // {"x":..,"y":..} or {"path":..} (the centre of that node's rect).
    bool ResolvePoint(const Json& where, Vec2& out, std::string& error) const;
    static Json DescribeNode(const Node& n);
    // Advances frame by frame until `done` holds or `timeout` seconds pass.
    Json RunUntil(double timeout, const std::function<bool()>& done, const std::string& what);

private:
    Json Dispatch(const std::string& cmd, const Json& request);
    Json Pointer(const std::string& cmd, const Json& request);
    Json Drag(const Json& request);
    Json Until(const Json& request);
    Json Preference(const std::string& cmd, const Json& request);
    Json Watch(const Json& request);
    Json Find(const std::string& name) const;
    static bool Matches(const Json& expected, const Json& actual);

    Context& ctx_;
    Hooks hooks_;
    std::map<std::string, Command> commands_;
    std::vector<std::function<void(const std::string& key)>> preferenceListeners_;
    // "pref.watch": every number set under a watched key since the watch began.
    struct KeyWatch {
        long long writes = 0;
        long long belowZero = 0;
        Json lowest, highest;
    };
    std::map<std::string, KeyWatch> watches_;
    bool finished_ = false;
    bool killRequested_ = false;
    bool renderFrames_ = false;
    bool expectationFailed_ = false;
};

Driver::Json ErrorAnswer(const std::string& message);

}  // namespace tf
