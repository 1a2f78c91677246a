#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Routine.h"

namespace tf {

class Scheduler;

// One started routine: a stack of coroutine frames (the innermost awaited routine on top) and the
// wait it is parked on. A delayed call is a task with a callback and no frames.
struct RoutineTask {
    uint64_t id = 0;
    Scheduler* scheduler = nullptr;
    std::vector<Routine::Handle> stack;
    std::function<void()> callback;
    NodeHandle owner;
    bool hasOwner = false;
    uint32_t ownerEpoch = 0;
    WaitKind wait = WaitKind::None;
    double length = 0, elapsed = 0;
    uint64_t issuedFrame = 0;
    uint64_t lastResumeFrame = UINT64_MAX;
    std::function<bool()> until;
    bool running = false, done = false, cancelled = false;
    void SetWait(WaitKind kind, double seconds, std::function<bool()> pred);
};

// Identifies a started routine, to stop it early.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

// Runs routines and delayed calls. Per frame (see Context::Tick): Step() in the routines phase,
// StepEndOfFrame() after tweens. Pacing rules:
// - starting a routine runs it at once up to its first wait;
// - a wait issued during frame N starts accumulating on frame N+1, and ends on the first frame at
//   which its accumulated time reaches its length; unused time is not carried into the next wait;
// - a routine resumes at most once per frame in the routines phase;
// - a routine whose owner node is destroyed or deactivated is cancelled and never resumes.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineId Start(Routine routine, Node* owner = nullptr);
    // Calls `fn` after `seconds` of scaled (or real) time, under the same rules as Wait.
    RoutineId Delay(double seconds, std::function<void()> fn, Node* owner = nullptr, bool realtime = false);
    void Stop(RoutineId id);
    void StopAll(Node* owner);
    void StopEverything();
    bool IsRunning(RoutineId id) const;
    size_t Count() const;
    // Real seconds until some routine or delayed call could resume (0: the next frame; infinity:
    // nothing is waiting on time or frames), so an idle host can sleep that long.
    double NextDueSeconds(double timeScale) const;

    void Step(uint64_t frame, double dt, double unscaledDt);
    void StepEndOfFrame(uint64_t frame);
    uint64_t CurrentFrame() const { return frame_; }
    void SetCurrentFrame(uint64_t frame) { frame_ = frame; }
    bool InEndOfFramePhase() const { return inEndOfFrame_; }

private:
    bool OwnerGone(const RoutineTask& t) const;
    void Resume(RoutineTask& t);
    void Cancel(RoutineTask& t);
    void DestroyFrames(RoutineTask& t);
    void Compact();
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;
    bool inEndOfFrame_ = false;
    int stepping_ = 0;
};

}  // namespace tf
