#pragma once
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Platform.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/res/LayoutLoader.h"
#include "engine/res/Resources.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Preferences.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Tween.h"
#include "engine/util/Event.h"
#include "engine/util/Random.h"

namespace tf {


struct ContextOptions {
    std::unique_ptr<Preferences> preferences;  // default: in memory
    std::unique_ptr<AudioBackend> audio;       // default: null backend
    uint32_t seed = 1;
    bool headless = true;
    int pixelWidth = 720, pixelHeight = 1280;
    std::string dataDir;  // the player's data folder ("" in tests)
};

// Owns every process-wide manager. Exactly one is current at a time; `X::Instance()` of a manager
// resolves through it. Time enters here once a frame, through Tick.
class Context {
public:
    explicit Context(ContextOptions options = {});
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& Current() {
        assert(current_ && "no current Context");
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    // Runs one frame: input, per-frame updates, routines, tweens, end-of-frame routines, destruction
    // of nodes marked during the frame, the preference commit. Rendering is the host's, after Tick.
    void Tick(double realDelta);
    // Game-side per-frame hooks run after component updates (the back-key check, for one).
    Event<float> onUpdate;

    Clock clock;
    Scheduler scheduler;
    TweenManager tweens;
    InputSystem input;
    SceneManager scenes;
    Canvas canvas;
    SpriteCatalog sprites;
    Resources resources;
    LayoutLoader layouts;
    Platform platform;
    Random random;
    Preferences& prefs() { return *preferences_; }
    AudioBackend& audio() { return *audio_; }
    bool Headless() const { return headless_; }
    const std::string& DataDir() const { return dataDir_; }

    void Resize(int pixelWidth, int pixelHeight);
    // Uniform integer in [min, max) from the seeded source; max <= min gives min.
    int RandomRange(int minInclusive, int maxExclusive);
    float RandomRange(float minInclusive, float maxInclusive);

    // Application events: focus lost/gained (bool has focus), pause (bool paused), quit.
    Event<bool> onFocus;
    Event<bool> onPause;
    Event<> onQuit;
    void RaiseFocus(bool hasFocus);
    void RaisePause(bool paused);
    void RaiseQuit();
    bool QuitRequested() const { return quitRequested_; }
    // The game asks to end the process (a quit confirmation); the host closes after this frame.
    void RequestExit() { exitRequested_ = true; }
    bool ExitRequested() const { return exitRequested_; }

    // Game managers, created on first use and destroyed in reverse order of creation.
    template <class T>
    T& Get() {
        if (T* p = Find<T>()) return *p;
        return Emplace<T>();
    }
    template <class T>
    T* Find() const {
        for (auto& s : services_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.ptr.get());
        return nullptr;
    }
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        Remove<T>();
        T* raw = new T(std::forward<Args>(args)...);
        services_.push_back({std::type_index(typeid(T)), ServicePtr(raw, [](void* p) { delete static_cast<T*>(p); })});
        return *raw;
    }
    template <class T>
    void Remove() {
        for (auto it = services_.begin(); it != services_.end(); ++it)
            if (it->type == std::type_index(typeid(T))) {
                auto keep = std::move(it->ptr);
                services_.erase(it);
                return;
            }
    }

private:
    using ServicePtr = std::unique_ptr<void, void (*)(void*)>;
    struct Service {
        std::type_index type;
        ServicePtr ptr;
    };
    std::vector<Service> services_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<AudioBackend> audio_;
    bool headless_ = true;
    std::string dataDir_;
    bool quitRequested_ = false, exitRequested_ = false;
    static Context* current_;
};

}  // namespace tf
