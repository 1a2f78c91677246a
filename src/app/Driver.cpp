/*
 * Turns scripted JSON commands into queued input, played frames and state reads on a running game.
 * ExecuteLine parses a text line and hands it to Execute, which calls Dispatch, completes the
 * answer with "ok" and "cmd", and then compares it with any "expect". Dispatch tries the
 * registered commands before the built-in ones. Commands that queue input then call Frame, so the
 * game has handled the input by the time the script sends its next line. Nodes named by path are
 * looked up afresh through ResolvePath, since a played frame may have changed the tree.
 */
#include "app/Driver.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "app/FrameStats.h"
#include "app/Logging.h"
#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "services/ShareManager.h"

namespace tf {

using Json = Driver::Json;

Json ErrorAnswer(const std::string& message) {
    return {{"ok", false}, {"error", message}};
}

namespace {
// A numeric argument: absent gives `fallback`; anything but a finite number in [lo, hi] is refused
// (a cast of 1e300 to int, or a NaN coordinate, must never reach the game).
bool NumberArg(const Json& r, const char* key, double fallback, double lo, double hi, double& out,
               std::string& error) {
    // The fallback is returned without a range check, so callers may pass one outside [lo, hi];
    // "resize" does this and therefore tests that its keys are present first.
    auto it = r.find(key);
    if (it == r.end()) {
        out = fallback;
        return true;
    }
    // A value of another type, such as the text "5", becomes NaN here, so the finite test below
    // refuses it together with real NaN and infinity. For "advance" the message then reads:
    // "seconds" must be a number from 0.0 to 3600.0.
    double value = it->is_number() ? it->get<double>() : std::nan("");
    if (!std::isfinite(value) || value < lo || value > hi) {
        error = std::string("\"") + key + "\" must be a number from " + Json(lo).dump() + " to " + Json(hi).dump();
        return false;
    }
    out = value;
    return true;
}

// Canvas coordinates far outside any window are a mistake in the script, not a place.
constexpr double kMaxCoordinate = 100000;

// Texts from storage or the text table may hold bytes that are not UTF-8; they are answered as U+FFFD.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json RectJson(const Rect& r) { return {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}}; }

Node* FindByPathFrom(Node* start, const std::string& path) {
    return start ? start->Find(path) : nullptr;
}

// Depth-first search for a node named `first` whose descendants match `rest`; active ones first.
Node* SearchAnywhere(Node* n, const std::string& first, const std::string& rest, bool activeOnly) {
    // Only descendants of `n` are tested, not `n` itself. A child whose name fits but whose
    // subtree lacks `rest` does not end the search: its own descendants are tried next, then its
    // siblings. With activeOnly an inactive child is skipped along with everything below it.
    for (auto& ch : n->Children()) {
        if (ch->IsDestroyed()) continue;
        if (activeOnly && !ch->ActiveSelf()) continue;
        if (ch->Name() == first) {
            Node* hit = rest.empty() ? ch.get() : ch->Find(rest);
            // ch->Find(rest) may land on a node that is itself switched off, or sits under one
            // that is, so the hit's whole chain is tested again here.
            if (hit && (!activeOnly || hit->ActiveInHierarchy())) return hit;
        }
        if (Node* deeper = SearchAnywhere(ch.get(), first, rest, activeOnly)) return deeper;
    }
    return nullptr;
}
}  // namespace

Driver::Driver(Context& ctx, Hooks hooks) : ctx_(ctx), hooks_(std::move(hooks)) {}

// The context outlives the driver and still saves while it shuts down.
Driver::~Driver() {
    // The onSet callback installed by Watch captures `this`, so it must be gone before the driver
    // is. Entries are not removed from watches_, so a non-empty map means the callback was
    // installed; with an empty map onSet is left as it is.
    if (!watches_.empty()) ctx_.prefs().onSet = nullptr;
}

bool Driver::Finished() const {
    return finished_ || ctx_.ExitRequested();
}

void Driver::Frame() {
    // t1 both ends the update time and starts the render time. Render time is recorded only when
    // the hook reports that it drew something, so skipped draws don't pull the figures down.
    // afterFrame comes last and its own cost is in neither figure.
    auto t0 = std::chrono::steady_clock::now();
    ctx_.Tick(hooks_.frameSeconds);
    auto t1 = std::chrono::steady_clock::now();
    if (hooks_.stats) hooks_.stats->AddUpdate(std::chrono::duration<double, std::milli>(t1 - t0).count());
    if (renderFrames_ && hooks_.render) {
        bool drew = hooks_.render();
        auto t2 = std::chrono::steady_clock::now();
        if (drew && hooks_.stats) hooks_.stats->AddRender(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    if (hooks_.afterFrame) hooks_.afterFrame();
}

Node* Driver::ResolvePath(const std::string& path) const {
    if (path.empty()) return nullptr;
    // The first attempt takes the whole path relative to each root and does not accept a root
    // itself as the result.
    for (Node* root : ctx_.scenes.Roots())
        if (Node* n = FindByPathFrom(root, path); n && n != root) return n;
    // Otherwise the path is split at its first slash: "A/B/C" gives first "A" and rest "B/C", and
    // a plain "A" gives an empty rest, which makes the node named A the hit. The active pass
    // covers all roots before the second pass admits inactive nodes, so a visible node wins over a
    // hidden one of the same name, even under a later root.
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    for (bool activeOnly : {true, false})
        for (Node* root : ctx_.scenes.Roots())
            if (Node* n = SearchAnywhere(root, first, rest, activeOnly)) return n;
    return nullptr;
}

bool Driver::ResolvePoint(const Json& where, Vec2& out, std::string& error) const {
    if (!where.is_object()) {
        error = "expected {\"x\":..,\"y\":..} or {\"path\":..}";
        return false;
    }
    // "path" wins when a request holds both a path and coordinates. A path that isn't text becomes
    // an empty string, which ResolvePath answers with null, so it ends in the "no node" error.
    if (where.contains("path")) {
        std::string path = where["path"].is_string() ? where["path"].get<std::string>() : "";
        Node* n = ResolvePath(path);
        if (!n) {
            error = "no node at path '" + path + "'";
            return false;
        }
        out = n->CanvasRect().Center();
        return true;
    }
    if (where.contains("x") && where.contains("y")) {
        double x = 0, y = 0;
        // Both keys are known to be present, so the fallback of 0 is not used; a bad x or y leaves
        // `out` untouched.
        if (!NumberArg(where, "x", 0, -kMaxCoordinate, kMaxCoordinate, x, error) ||
            !NumberArg(where, "y", 0, -kMaxCoordinate, kMaxCoordinate, y, error))
            return false;
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    error = "expected {\"x\":..,\"y\":..} or {\"path\":..}";
    return false;
}

Json Driver::DescribeNode(const Node& n) {
    Json j;
    j["exists"] = true;
    j["name"] = n.Name();
    j["path"] = n.Path();
    j["active"] = n.ActiveSelf();
    j["activeInHierarchy"] = n.ActiveInHierarchy();
    j["rect"] = RectJson(n.CanvasRect());
    j["position"] = {{"x", n.CanvasPosition().x}, {"y", n.CanvasPosition().y}};
    j["scale"] = {{"x", n.localScale.x}, {"y", n.localScale.y}};
    // The component fields appear only when the node has that component, so an "expect" on "text"
    // fails for a node without a Text instead of comparing with an empty string.
    if (auto* t = n.GetComponent<Text>()) {
        j["text"] = t->text;
        j["textColor"] = t->color.ToHex();
    }
    if (auto* img = n.GetComponent<Image>()) {
        j["sprite"] = img->sprite;
        j["color"] = img->color.ToHex();
    }
    if (auto* b = n.GetComponent<Button>()) j["interactable"] = b->interactable;
    if (auto* tg = n.GetComponent<Toggle>()) j["isOn"] = tg->IsOn();
    Json kids = Json::array();
    // Destroyed children can still be in the list, so they are left out; inactive ones are named.
    for (auto& c : n.Children())
        if (!c->IsDestroyed()) kids.push_back(c->Name());
    j["children"] = kids;
    return j;
}

bool Driver::Matches(const Json& expected, const Json& actual) {
    // The tolerance grows with the expected value: 0.5 allows a difference of 0.0001, and 2000
    // allows 0.2. Ints and floats compare by value, so an expected 3 matches an actual 3.0.
    if (expected.is_number() && actual.is_number())
        return std::fabs(expected.get<double>() - actual.get<double>()) <=
               1e-4 * std::max(1.0, std::fabs(expected.get<double>()));
    if (expected.is_object() && actual.is_object()) {
        // Objects match as a subset: each expected key must be present and match, while extra keys
        // in the answer are ignored. Arrays are stricter and need the same length and order.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (!actual.contains(it.key()) || !Matches(it.value(), actual[it.key()])) return false;
        return true;
    }
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (!Matches(expected[i], actual[i])) return false;
        return true;
    }
    return expected == actual;
}

std::string Driver::ExecuteLine(const std::string& line) {
    // Carriage returns count as blank, so a blank line from a script with CRLF endings is still
    // skipped. A '#' after indentation also starts a comment line.
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') return "";
    // The last argument turns parse exceptions off; broken text yields a discarded value, which is
    // answered as an error.
    Json request = Json::parse(line, nullptr, false);
    if (request.is_discarded()) return Dump(ErrorAnswer("malformed JSON"));
    return Dump(Execute(request));
}

Json Driver::Execute(const Json& request) {
    if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string())
        return ErrorAnswer("a command is an object with a \"cmd\" text");
    std::string cmd = request["cmd"].get<std::string>();
    Json answer;
    // Commands read optional arguments with r.value(), which throws when a key holds the wrong
    // type, for example "has": "yes" for focus. The catch turns that, and exceptions from
    // registered commands, into an ordinary failed answer.
    try {
        answer = Dispatch(cmd, request);
    } catch (const std::exception& e) {
        answer = ErrorAnswer(std::string("command failed: ") + e.what());
    }
    // A command that reported its own "ok" keeps it; others succeed by default. Both fields are
    // set before the comparison below, so a script can expect them too.
    if (!answer.contains("ok")) answer["ok"] = true;
    answer["cmd"] = cmd;
    if (request.contains("expect")) {
        // With "expect", "ok" tells whether the check held (a script may expect a failure).
        if (Matches(request["expect"], answer)) {
            answer["ok"] = true;
        } else {
            expectationFailed_ = true;
            Json seen = answer;
            answer = {{"ok", false},
                      {"cmd", cmd},
                      {"error", "expectation failed"},
                      {"expected", request["expect"]},
                      {"seen", seen}};
            spdlog::warn("driver: expectation failed for {}", Dump(request));
        }
    }
    return answer;
}

Json Driver::Dispatch(const std::string& cmd, const Json& r) {
    // Registered commands come first, so a module that registers a built-in name replaces that
    // command.
    if (auto it = commands_.find(cmd); it != commands_.end()) return it->second(r);
    if (cmd == "advance") {
        double seconds = 0;
        std::string error;
        if (!NumberArg(r, "seconds", 0, 0, 3600, seconds, error)) return ErrorAnswer(error);
        // Seconds become whole frames by rounding: with frames of 1/60 s, 0.5 gives 30 frames, and
        // 0.001 gives none.
        int frames = static_cast<int>(std::lround(seconds / hooks_.frameSeconds));
        for (int i = 0; i < frames; ++i) Frame();
        return {{"frames", frames}, {"time", ctx_.clock.unscaledTime}};
    }
    if (cmd == "frames") {
        double frames = 1;
        std::string error;
        if (!NumberArg(r, "count", 1, 0, 216000, frames, error)) return ErrorAnswer(error);
        // A fractional count is cut, so 2.7 plays two frames; a count of 0 plays none and just
        // reports the time.
        int count = static_cast<int>(frames);
        for (int i = 0; i < count; ++i) Frame();
        return {{"frames", count}, {"time", ctx_.clock.unscaledTime}};
    }
    if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap" || cmd == "wheel") return Pointer(cmd, r);
    if (cmd == "drag") return Drag(r);
    if (cmd == "until") return Until(r);
    if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
        Key k;
        if (!r.contains("key") || !r["key"].is_string() || !KeyFromName(r["key"].get<std::string>(), k))
            return ErrorAnswer("unknown key");
        // keydown holds the key until a keyup lets it go; key is a press and a release.
        ctx_.input.QueueKey(k, cmd != "keyup");
        // The press gets a frame of its own before the release is queued, so the game sees the key
        // held for one frame. "key" therefore plays two frames, while "keydown" and "keyup" play
        // one.
        if (cmd == "key") {
            Frame();
            ctx_.input.QueueKey(k, false);
        }
        Frame();
        return {{"key", KeyName(k)}};
    }
    if (cmd == "focus") {
        bool has = r.value("has", true);
        ctx_.RaiseFocus(has);
        Frame();
        return {{"has", has}};
    }
    if (cmd == "node") {
        std::string path = r.value("path", "");
        Node* n = ResolvePath(path);
        if (!n) return {{"ok", false}, {"exists", false}, {"error", "no node at path '" + path + "'"}};
        return DescribeNode(*n);
    }
    if (cmd == "find") return Find(r.value("name", ""));
    if (cmd == "pref.get" || cmd == "pref.set" || cmd == "pref.delete") return Preference(cmd, r);
    if (cmd == "pref.watch") return Watch(r);
    if (cmd == "log") {
        Json lines = Json::array();
        if (hooks_.log)
            for (auto& l : hooks_.log->Take()) lines.push_back(l);
        return {{"lines", lines}};
    }
    if (cmd == "shares") {
        Json out = Json::array();
        for (auto& q : ShareManager::Instance().TakeSent())
            out.push_back({{"action", q.action}, {"text", q.text}, {"stream", q.stream}, {"type", q.type}, {"subject", q.subject}});
        return {{"shares", out}};
    }
    if (cmd == "sounds") {
        Json plays = Json::array();
        for (auto& p : ctx_.audio().TakePlays())
            plays.push_back({{"path", p.path},
                             {"volume", p.volume},
                             {"loop", p.loop},
                             {"music", p.music},
                             {"muted", p.muted}});
        return {{"sounds", plays}};
    }
    if (cmd == "resources") {
        std::string kind = r.value("kind", "sounds");
        if (kind != "sounds") return ErrorAnswer("unknown resource kind '" + kind + "'");
        Json list = Json::array();
        for (auto& s : ctx_.audio().Loaded())
            list.push_back({{"path", s.path}, {"seconds", s.seconds}, {"music", s.music}});
        return {{"sounds", list}, {"count", list.size()}};
    }
    if (cmd == "screenshot") {
        std::string file = r.value("file", "");
        if (file.empty()) return ErrorAnswer("screenshot needs a \"file\"");
        if (!hooks_.screenshot || !hooks_.screenshot(file)) return ErrorAnswer("screenshot failed");
        return {{"file", file}};
    }
    if (cmd == "stats") {
        // The figures are taken before the reset, so one command can read a stretch and start the
        // next. Without a stats hook the answer has no figures.
        Json s = hooks_.stats ? hooks_.stats->ToJson() : Json::object();
        if (hooks_.stats && r.value("reset", false)) hooks_.stats->Reset();
        return s;
    }
    if (cmd == "kill") {
        // No quit event, no save, no closing commit: only what earlier frames committed survives.
        killRequested_ = true;
        finished_ = true;
        return {{"killed", true}};
    }
    if (cmd == "resize") {
        // The window changed size: the canvas follows, as the desktop host does.
        double w = 0, h = 0;
        std::string error;
        // Presence is tested first because NumberArg would let a missing size through as 0, below
        // the allowed minimum of 1.
        if (!r.contains("width") || !r.contains("height") || !NumberArg(r, "width", 0, 1, 8192, w, error) ||
            !NumberArg(r, "height", 0, 1, 8192, h, error))
            return ErrorAnswer("resize needs a width and height of 1 to 8192");
        ctx_.Resize(static_cast<int>(w), static_cast<int>(h));
        return {{"width", static_cast<int>(w)}, {"height", static_cast<int>(h)}};
    }
    if (cmd == "quit") {
        // The order matters: the quit event is raised, a frame is played, and only then are
        // preferences committed, so values written during either step are included. "kill" skips
        // all three.
        ctx_.RaiseQuit();
        Frame();
        ctx_.prefs().Commit();
        finished_ = true;
        return {{"quit", true}};
    }
    return ErrorAnswer("unknown command '" + cmd + "'");
}

Json Driver::Pointer(const std::string& cmd, const Json& r) {
    Vec2 p;
    std::string err;
    if (!ResolvePoint(r, p, err)) return ErrorAnswer(err);
    using A = InputSystem::PointerAction;
    if (cmd == "down") ctx_.input.QueuePointer(A::Down, p);
    if (cmd == "move") ctx_.input.QueuePointer(A::Move, p);
    if (cmd == "up") ctx_.input.QueuePointer(A::Up, p);
    if (cmd == "wheel") {
        // The step count is checked before anything is queued, so a refused wheel command plays no
        // frame.
        double steps = r.value("steps", 1.0);
        if (!std::isfinite(steps) || std::fabs(steps) > 1000) return ErrorAnswer("steps out of range");
        ctx_.input.QueueWheel(p, static_cast<float>(steps));
    }
    // A tap is spread over two frames, with the press handled in the first and the release in the
    // shared Frame call below.
    if (cmd == "tap") {
        ctx_.input.QueuePointer(A::Down, p);
        Frame();
        ctx_.input.QueuePointer(A::Up, p);
    }
    Frame();
    return {{"x", p.x}, {"y", p.y}};
}

Json Driver::Drag(const Json& r) {
    Vec2 from, to;
    std::string err;
    if (!r.contains("from") || !ResolvePoint(r["from"], from, err)) return ErrorAnswer("from: " + (err.empty() ? "missing" : err));
    if (!r.contains("to") || !ResolvePoint(r["to"], to, err)) return ErrorAnswer("to: " + (err.empty() ? "missing" : err));
    double stepCount = 10;
    if (!NumberArg(r, "steps", 10, 1, 600, stepCount, err)) return ErrorAnswer(err);
    int steps = static_cast<int>(stepCount);
    std::string carry = r.value("carry", "");
    using A = InputSystem::PointerAction;
    // Both ends were resolved before the press, so `to` is a fixed point even if it was given as
    // the path of a node that moves during the drag.
    ctx_.input.QueuePointer(A::Down, from);
    Frame();
    Vec2 pointer = from;
    // With "carry", steer so that the carried node (which moves with the drag) ends over `to`.
    auto pointerTarget = [&]() {
        if (carry.empty()) return to;
        Node* c = ResolvePath(carry);
        if (!c) return to;
        // The node's offset from the pointer is taken off the goal. With the node's centre at x
        // 110, the pointer at 100 and `to` at 300, the offset is 10 and the pointer must reach
        // 290. Without a carried node the pointer itself goes to `to`.
        return to - (c->CanvasRect().Center() - pointer);
    };
    for (int i = 1; i <= steps; ++i) {
        // The target is worked out again before each move, because the node may not follow the
        // pointer exactly, for example when it jumps on being picked up. The last step has t = 1
        // and puts the pointer on the latest target.
        Vec2 target = pointerTarget();
        float t = static_cast<float>(i) / static_cast<float>(steps);
        pointer = Lerp(from, target, t);
        ctx_.input.QueuePointer(A::Move, pointer);
        Frame();
    }
    if (!carry.empty()) {
        // The last move can shift the offset once more, so up to three further moves correct it,
        // ending early once the pointer is within half a unit of its target.
        for (int fix = 0; fix < 3; ++fix) {
            Vec2 target = pointerTarget();
            if ((target - pointer).Length() < 0.5f) break;
            pointer = target;
            ctx_.input.QueuePointer(A::Move, pointer);
            Frame();
        }
    }
    // The answer is built while the pointer is still down: letting go may move, hide or remove the
    // carried node, and "carried" reports where it was held. It is null if the node no longer
    // resolves.
    Json answer = {{"from", {{"x", from.x}, {"y", from.y}}},
                   {"released", {{"x", pointer.x}, {"y", pointer.y}}}};
    if (!carry.empty()) {
        if (Node* c = ResolvePath(carry)) {
            Vec2 cp = c->CanvasRect().Center();
            answer["carried"] = {{"x", cp.x}, {"y", cp.y}};
        } else {
            answer["carried"] = nullptr;
        }
    }
    ctx_.input.QueuePointer(A::Up, pointer);
    Frame();
    return answer;
}

Json Driver::RunUntil(double timeout, const std::function<bool()>& done, const std::string& what) {
    // The condition is tested before the first frame and after each one. A timeout of 5 s at 1/60
    // s gives 300 frames and up to 301 tests; a timeout of 0 gives one test and no frames. The
    // answer's "seconds" is counted game time, not wall time.
    int maxFrames = static_cast<int>(std::lround(timeout / hooks_.frameSeconds));
    for (int i = 0; i <= maxFrames; ++i) {
        if (done()) return {{"seconds", i * hooks_.frameSeconds}, {"frames", i}};
        if (i < maxFrames) Frame();
    }
    return {{"ok", false}, {"error", "timed out waiting for " + what}, {"seconds", timeout}};
}

Json Driver::Until(const Json& r) {
    double timeout = 5;
    std::string error;
    if (!NumberArg(r, "timeout", 5, 0, 3600, timeout, error)) return ErrorAnswer(error);
    if (r.contains("node")) {
        std::string path = r.value("node", "");
        bool wantText = r.contains("text");
        std::string text = wantText && r["text"].is_string() ? r["text"].get<std::string>() : "";
        return RunUntil(
            timeout,
            [&] {
                // The path is resolved on each test, so the wait also works for a node that is
                // created, or replaced by another of the same name, while frames pass. An inactive
                // node counts as not there yet.
                Node* n = ResolvePath(path);
                if (!n || !n->ActiveInHierarchy()) return false;
                if (!wantText) return true;
                auto* t = n->GetComponent<Text>();
                return t && t->text == text;
            },
            "node " + path + (wantText ? " with text '" + text + "'" : ""));
    }
    if (r.contains("screen")) {
        // The current screen is known only through the "screens" command, so this form of "until"
        // needs a module to have registered it. It is called with an empty request on each test.
        auto it = commands_.find("screens");
        if (it == commands_.end()) return ErrorAnswer("no screen stack in this run");
        std::string screen = r.value("screen", "");
        auto& screens = it->second;
        return RunUntil(
            timeout,
            [&] {
                Json s = screens(Json::object());
                return s.value("current", "") == screen;
            },
            "screen " + screen);
    }
    if (r.contains("scene")) {
        std::string scene = r.value("scene", "");
        return RunUntil(timeout, [&] { return ctx_.scenes.ActiveName() == scene; }, "scene " + scene);
    }
    return ErrorAnswer("until needs \"node\", \"screen\" or \"scene\"");
}

Json Driver::Preference(const std::string& cmd, const Json& r) {
    if (!r.contains("key") || !r["key"].is_string()) return ErrorAnswer("needs a \"key\" text");
    std::string key = r["key"].get<std::string>();
    auto& prefs = ctx_.prefs();
    if (cmd == "pref.get") {
        auto v = prefs.Get(key);
        if (!v) return {{"key", key}, {"exists", false}, {"value", nullptr}};
        Json value;
        std::string type;
        // The stored value holds one of the three types, so one of these lines applies, and "type"
        // lets a script tell an int 3 from a float 3.
        if (auto* i = std::get_if<int>(&*v)) value = *i, type = "int";
        if (auto* f = std::get_if<float>(&*v)) value = *f, type = "float";
        if (auto* s = std::get_if<std::string>(&*v)) value = *s, type = "string";
        return {{"key", key}, {"exists", true}, {"value", value}, {"type", type}};
    }
    if (cmd == "pref.delete") {
        prefs.DeleteKey(key);
        // Listeners run after the store has changed, so one that reads the key back gets the new
        // state. They are told even if the key did not exist.
        for (auto& listener : preferenceListeners_) listener(key);
        return {{"key", key}};
    }
    double number = 0;
    std::string error;
    constexpr double kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    // The argument's name picks the stored type, and "int" takes only a JSON integer: 5.0 under
    // "int" is not accepted. The range test comes before the cast, so 3000000000 is refused rather
    // than squeezed into an int.
    if (r.contains("int") && r["int"].is_number_integer()) {
        if (!NumberArg(r, "int", 0, kIntMin, kIntMax, number, error)) return ErrorAnswer(error);
        prefs.SetInt(key, static_cast<int>(number));
    } else if (r.contains("float") && r["float"].is_number()) {
        if (!NumberArg(r, "float", 0, -kFloatMax, kFloatMax, number, error)) return ErrorAnswer(error);
        prefs.SetFloat(key, static_cast<float>(number));
    } else if (r.contains("string") && r["string"].is_string()) {
        prefs.SetString(key, r["string"].get<std::string>());
    } else {
        return ErrorAnswer("pref.set needs \"int\", \"float\" or \"string\"");
    }
    for (auto& listener : preferenceListeners_) listener(key);
    return {{"key", key}};
}

Json Driver::Watch(const Json& r) {
    if (!r.contains("key") || !r["key"].is_string()) return ErrorAnswer("needs a \"key\" text");
    std::string key = r["key"].get<std::string>();
    auto& prefs = ctx_.prefs();
    auto note = [](KeyWatch& w, const Preferences::Value& v) {
        Json number;
        if (auto* i = std::get_if<int>(&v)) number = *i;
        if (auto* f = std::get_if<float>(&v)) number = *f;
        // A text leaves `number` null and so doesn't affect the extremes, although the callback
        // below still counts it as a write.
        if (number.is_null()) return;
        if (w.lowest.is_null() || number.get<double>() < w.lowest.get<double>()) w.lowest = number;
        if (w.highest.is_null() || number.get<double>() > w.highest.get<double>()) w.highest = number;
        if (number.get<double>() < 0) ++w.belowZero;
    };
    // One callback serves all watched keys, so it is installed with the first watch only, and must
    // be set before the map gains its entry.
    if (watches_.empty())
        prefs.onSet = [this, note](const std::string& k, const Preferences::Value& v) {
            auto it = watches_.find(k);
            if (it == watches_.end()) return;
            ++it->second.writes;
            note(it->second, v);
        };
    auto [it, started] = watches_.try_emplace(key);
    // The present value seeds the extremes without counting as a write. With 5 stored, then 3 and
    // -2 written, a second "pref.watch" on the key answers writes 2, lowest -2, highest 5 and
    // belowZero 1. Repeating the command reads the counters and does not restart them.
    if (started)
        if (auto v = prefs.Get(key)) note(it->second, *v);
    const KeyWatch& w = it->second;
    return {{"key", key},
            {"writes", w.writes},
            {"lowest", w.lowest},
            {"highest", w.highest},
            {"belowZero", w.belowZero}};
}

Json Driver::Find(const std::string& name) const {
    Json paths = Json::array();
    // An empty name is contained in every name and would list the whole tree, so it gives an empty
    // list.
    if (name.empty()) return {{"paths", paths}};
    std::vector<Node*> stack;
    // Children are pushed in reverse so that the stack hands them back in their own order, parents
    // before children. The roots themselves are not matched.
    for (Node* root : ctx_.scenes.Roots())
        for (auto it = root->Children().rbegin(); it != root->Children().rend(); ++it)
            stack.push_back(it->get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // Skipping an inactive or destroyed node also skips its subtree, as its children are never
        // pushed. Names match by substring: "Play" also finds "PlayButton".
        if (!n->ActiveSelf() || n->IsDestroyed()) continue;
        if (n->Name().find(name) != std::string::npos) paths.push_back(n->Path());
        for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it) stack.push_back(it->get());
    }
    return {{"paths", paths}};
}

}  // namespace tf
