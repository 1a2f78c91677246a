#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Ease.h"
#include "engine/util/Math.h"

namespace tf {

class Image;
class Text;
class TweenManager;

enum class LoopType { Restart, Yoyo };

// One running tween. Built by TweenManager, configured with the chained setters right after.
class Tween {
public:
    using Values = std::array<float, 4>;

    Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
    Tween& SetEase(Ease e) { ease_ = e; return *this; }
    // Loops: 1 plays once, n plays n cycles, -1 forever. Yoyo runs every other cycle backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) { loops_ = loops; loopType_ = type; return *this; }
    // From-mode: animate from `value` (or from the stored end) to the value the target has at start.
    Tween& From() { fromMode_ = true; return *this; }
    // Start from this value instead of the target's value at start.
    Tween& SetStartValue(Values v) { explicitStart_ = true; start_ = v; return *this; }
    Tween& SetUnscaled(bool unscaled = true) { unscaled_ = unscaled; return *this; }
    Tween& OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
    Tween& OnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); return *this; }
    Tween& SetId(std::string id) { id_ = std::move(id); return *this; }

    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    // Stops the tween; with `complete` it first lands on its end value and runs the completion callback.
    void Kill(bool complete = false);
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_; }
    float Duration() const { return duration_; }
    float Elapsed() const { return static_cast<float>(elapsed_); }
    const std::string& Id() const { return id_; }
    Node* Target() const { return target_.Get(); }

private:
    friend class TweenManager;
    void Begin();
    void Apply(float eased);
    void Finish(bool runCallback);
    // Advances by dt; returns true when it completed on this step.
    bool Step(double dt);

    NodeHandle target_;
    bool hasTarget_ = false;
    std::function<Values()> get_;
    std::function<void(const Values&)> set_;
    int dims_ = 1;
    Values start_{}, end_{};
    float duration_ = 0, delay_ = 0;
    double elapsed_ = 0, delayElapsed_ = 0;
    Ease ease_ = Ease::OutExpo;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool fromMode_ = false, explicitStart_ = false, unscaled_ = false;
    bool begun_ = false, paused_ = false, killed_ = false;
    uint64_t createdFrame_ = 0;
    int cycle_ = 0;
    std::function<void()> onComplete_, onUpdate_;
    std::string id_;
};

using TweenPtr = std::shared_ptr<Tween>;

// Owns and steps every tween. Tweens created during a frame's pass begin stepping on the next frame;
// a tween whose target node is gone stops silently.
class TweenManager {
public:
    // Generic: values of 1 to 4 floats read and written through the given functions.
    TweenPtr Values(Node* target, int dims, std::function<Tween::Values()> get,
                    std::function<void(const Tween::Values&)> set, Tween::Values end, float duration);
    // A plain float from `from` to `to`, calling `onValue` every step (a timer bar is driven by one).
    TweenPtr Float(Node* target, float from, float to, float duration, std::function<void(float)> onValue);

    TweenPtr Move(Node* n, Vec2 worldEnd, float duration);          // world units
    TweenPtr MoveCanvas(Node* n, Vec2 canvasEnd, float duration);   // canvas units
    TweenPtr LocalMove(Node* n, Vec2 localEnd, float duration);
    TweenPtr LocalMoveX(Node* n, float x, float duration);
    TweenPtr LocalMoveY(Node* n, float y, float duration);
    TweenPtr AnchoredMove(Node* n, Vec2 end, float duration);
    TweenPtr Scale(Node* n, Vec2 end, float duration);
    TweenPtr Scale(Node* n, float end, float duration) { return Scale(n, Vec2{end, end}, duration); }
    TweenPtr Rotate(Node* n, float degrees, float duration);
    TweenPtr GroupAlpha(Node* n, float end, float duration);
    TweenPtr Alpha(Image* image, float end, float duration);
    TweenPtr Alpha(Text* text, float end, float duration);
    TweenPtr Colour(Image* image, Color end, float duration);
    TweenPtr Colour(Text* text, Color end, float duration);
    TweenPtr SizeDelta(Node* n, Vec2 end, float duration);
    // Counts a label's number from `from` to `to` (whole numbers shown).
    TweenPtr Number(Text* text, float from, float to, float duration);

    void Step(uint64_t frame, float dt, float unscaledDt);
    // Kills tweens whose target is `n` (not its children). Returns how many.
    int KillTarget(Node* n, bool complete = false);
    int KillId(const std::string& id, bool complete = false);
    void KillAll(bool complete = false);
    size_t Count() const;
    // Whether a tween would move on the next frame (paused ones and scaled ones under a frozen
    // time scale do not).
    bool AnyMoving(double timeScale) const;
    void SetCurrentFrame(uint64_t frame) { frame_ = frame; }

private:
    TweenPtr Add(TweenPtr t);
    std::vector<TweenPtr> tweens_;
    uint64_t frame_ = 0;
    int stepping_ = 0;
};

}  // namespace tf
