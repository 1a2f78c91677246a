#include "engine/Context.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace tf {

Context* Context::current_ = nullptr;

namespace {
// Contexts alive, in creation order; the newest is current. A test may make a new Context before
// the old one goes, so the current one falls back to the newest still alive, never a dead one.
std::vector<Context*>& Alive() {
    static std::vector<Context*> alive;
    return alive;
}
}  // namespace

Context::Context(ContextOptions options)
    : random(options.seed),
      preferences_(options.preferences ? std::move(options.preferences) : Preferences::InMemory()),
      audio_(options.audio ? std::move(options.audio) : std::make_unique<NullAudioBackend>()),
      headless_(options.headless),
      dataDir_(options.dataDir) {
    Alive().push_back(this);
    current_ = this;
    platform.recordOnly = headless_;
    Resize(options.pixelWidth, options.pixelHeight);
}

Context::~Context() {
    // Teardown runs with this Context current, so destruction callbacks reach their own managers.
    Context* outer = current_ != this ? current_ : nullptr;
    current_ = this;
    scheduler.StopEverything();
    tweens.KillAll(false);
    // Scene objects go first, while the managers they talk to in OnDestroy still exist.
    scenes.Clear();
    Node::FlushDestroyed();
    while (!services_.empty()) {
        auto last = std::move(services_.back());
        services_.pop_back();
    }
    scheduler.StopEverything();
    tweens.KillAll(false);
    std::erase(Alive(), this);
    current_ = outer ? outer : (Alive().empty() ? nullptr : Alive().back());
}

void Context::Resize(int pixelWidth, int pixelHeight) {
    canvas.Resize(pixelWidth, pixelHeight);
    scenes.SetCanvasSize(canvas.size);
}

void Context::Tick(double realDelta) {
    clock.BeginFrame(realDelta);
    const uint64_t frame = clock.frame;
    scheduler.SetCurrentFrame(frame);
    tweens.SetCurrentFrame(frame);

    input.Dispatch(scenes.Roots(), clock.unscaledTime);
    scenes.Step();
    for (Node* root : scenes.Roots()) root->UpdateTree(clock.deltaTime);
    onUpdate.Raise(clock.deltaTime);
    scheduler.Step(frame, clock.deltaTime, clock.unscaledDeltaTime);
    tweens.Step(frame, clock.deltaTime, clock.unscaledDeltaTime);
    scheduler.StepEndOfFrame(frame);
    Node::FlushDestroyed();
    input.EndFrame();
    audio_->Advance(clock.unscaledDeltaTime);
    preferences_->Commit();
}

int Context::RandomRange(int minInclusive, int maxExclusive) {
    return random.Range(minInclusive, maxExclusive);
}

float Context::RandomRange(float minInclusive, float maxInclusive) {
    return random.Range(minInclusive, maxInclusive);
}

void Context::RaiseFocus(bool hasFocus) {
    onFocus.Raise(hasFocus);
    if (!hasFocus) preferences_->Commit();
}

void Context::RaisePause(bool paused) {
    onPause.Raise(paused);
    if (paused) preferences_->Commit();
}

void Context::RaiseQuit() {
    quitRequested_ = true;
    onQuit.Raise();
    preferences_->Commit();
}

}  // namespace tf
