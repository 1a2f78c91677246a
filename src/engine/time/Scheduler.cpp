/*
 * Drives coroutines and delayed calls from two passes per frame. Each task owns a stack of
 * coroutine frames; awaiting a routine pushes its frame, and a wait records on the task what must
 * happen before the top frame is resumed. Step() and StepEndOfFrame() test those waits and hand
 * ready tasks to Resume(), which also unwinds finished frames into their parents. Cancelling marks
 * a task, and its entry is erased only once no pass is walking the list.
 */
#include "engine/time/Scheduler.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <limits>

namespace tf {

namespace {
constexpr double kTimeEpsilon = 1e-9;  // sums of 1/60 steps must still reach whole seconds
}

// Rethrows only to log the message; the exception goes no further. Cancelling the task makes
// Resume() destroy the awaiting frames as well, so a parent never continues after a failed child.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("routine stopped by an exception: {}", e.what());
    } catch (...) {
        spdlog::error("routine stopped by an unknown exception");
    }
    if (task) task->cancelled = true;
}

bool Routine::await_suspend(Handle parent) {
    RoutineTask* task = parent.promise().task;
    Handle child = Release();
    if (!task) {
        // Awaited outside a scheduler: nothing can drive the waits, so run what runs at once.
        child.resume();
        child.destroy();
        return false;
    }
    // Must be set before the child runs, because its waits find the task through its own promise.
    child.promise().task = task;
    task->stack.push_back(child);
    child.resume();
    // The child finished without parking, so it is removed here and returning false lets the
    // parent carry on at once. Otherwise the parent stays suspended until Resume() unwinds to it.
    if (child.done() && !task->stack.empty() && task->stack.back() == child) {
        task->stack.pop_back();
        child.destroy();
        return task->cancelled;  // a cancelled task leaves its parent parked for destruction
    }
    return true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    if (RoutineTask* t = h.promise().task) t->SetWait(kind, seconds, std::move(until));
}

void RoutineTask::SetWait(WaitKind kind, double seconds, std::function<bool()> pred) {
    wait = kind;
    length = seconds;
    elapsed = 0;
    until = std::move(pred);
    uint64_t f = scheduler ? scheduler->CurrentFrame() : 0;
    // Step() skips a wait until the frame after the issuing one, while an end-of-frame wait issued
    // in frame 5 may end in frame 5. Issued during the end-of-frame phase itself, it is stamped 6
    // and ends there.
    issuedFrame = (kind == WaitKind::EndOfFrame && scheduler && scheduler->InEndOfFramePhase()) ? f + 1 : f;
}

Scheduler::~Scheduler() { StopEverything(); }

RoutineId Scheduler::Start(Routine routine, Node* owner) {
    if (!routine.Valid()) return {};
    if (owner && (!owner->ActiveInHierarchy() || owner->IsDestroyed())) {
        spdlog::warn("routine not started: owner '{}' is inactive", owner->Name());
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->scheduler = this;
    if (owner) {
        task->owner = owner->Handle();
        task->hasOwner = true;
        // A later mismatch cancels the task even if the node is active again by then.
        task->ownerEpoch = owner->DeactivationEpoch();
    }
    Routine::Handle h = routine.Release();
    h.promise().task = task.get();
    task->stack.push_back(h);
    RoutineTask& t = *task;
    // Listed before its first run, so code in the routine can already find the task. The reference
    // survives growth of the list because the tasks are held by pointer.
    tasks_.push_back(std::move(task));
    RoutineId id{t.id};
    Resume(t);
    return id;
}

// Never calls fn from here: even with 0 seconds it runs in a later frame's Step(). An inactive
// owner is not refused, but the task is cancelled when a pass reaches it.
RoutineId Scheduler::Delay(double seconds, std::function<void()> fn, Node* owner, bool realtime) {
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->scheduler = this;
    task->callback = std::move(fn);
    if (owner) {
        task->owner = owner->Handle();
        task->hasOwner = true;
        task->ownerEpoch = owner->DeactivationEpoch();
    }
    task->SetWait(realtime ? WaitKind::Realtime : WaitKind::Scaled, seconds, {});
    RoutineId id{task->id};
    tasks_.push_back(std::move(task));
    return id;
}

bool Scheduler::OwnerGone(const RoutineTask& t) const {
    if (!t.hasOwner) return false;
    Node* n = t.owner.Get();
    return !n || n->DeactivationEpoch() != t.ownerEpoch || !n->ActiveInHierarchy();
}

void Scheduler::Resume(RoutineTask& t) {
    t.lastResumeFrame = frame_;
    t.wait = WaitKind::None;
    t.until = nullptr;
    if (t.callback) {
        // Moved out and marked done before the call, so fn can stop its own id or its owner's
        // tasks without destroying itself while it runs.
        auto fn = std::move(t.callback);
        t.done = true;
        fn();
        return;
    }
    t.running = true;
    if (!t.stack.empty()) t.stack.back().resume();
    // Unwinds finished frames: each parent resumes as soon as its child is gone, and may finish or
    // park on a new wait in turn.
    while (!t.cancelled && !t.stack.empty() && t.stack.back().done()) {
        Routine::Handle finished = t.stack.back();
        t.stack.pop_back();
        finished.destroy();
        if (!t.stack.empty()) t.stack.back().resume();  // the awaiting routine continues at once
    }
    t.running = false;
    if (t.cancelled) DestroyFrames(t);
    if (t.stack.empty()) t.done = true;
}

void Scheduler::DestroyFrames(RoutineTask& t) {
    // Innermost first, since a child may refer to locals in its parent's frame.
    while (!t.stack.empty()) {
        Routine::Handle h = t.stack.back();
        t.stack.pop_back();
        h.destroy();
    }
    t.done = true;
}

void Scheduler::Cancel(RoutineTask& t) {
    t.cancelled = true;
    t.callback = nullptr;
    // A running coroutine cannot be destroyed from inside itself, so Resume() does it once control
    // is back.
    if (!t.running) DestroyFrames(t);
}

void Scheduler::Stop(RoutineId id) {
    for (auto& t : tasks_)
        if (t->id == id.value && !t->done) Cancel(*t);
}

void Scheduler::StopAll(Node* owner) {
    for (auto& t : tasks_)
        if (t->hasOwner && t->owner.Get() == owner && !t->done) Cancel(*t);
}

void Scheduler::StopEverything() {
    for (auto& t : tasks_)
        if (!t->done) Cancel(*t);
    // During a pass the entries must stay, as the loop still indexes them; Compact() drops them
    // afterwards.
    if (stepping_ == 0) tasks_.clear();
}

bool Scheduler::IsRunning(RoutineId id) const {
    for (auto& t : tasks_)
        if (t->id == id.value) return !t->done && !t->cancelled;
    return false;
}

size_t Scheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->done && !t->cancelled; }));
}

double Scheduler::NextDueSeconds(double timeScale) const {
    double due = std::numeric_limits<double>::infinity();
    for (auto& t : tasks_) {
        if (t->done || t->cancelled) continue;
        switch (t->wait) {
            case WaitKind::Scaled:
                // Scaled to real time: 2 s left at scale 0.5 is due in 4 s. At scale 0 the wait
                // never comes due and is left out.
                if (timeScale > 0) due = std::min(due, std::max(0.0, t->length - t->elapsed) / timeScale);
                break;
            case WaitKind::Realtime:
                due = std::min(due, std::max(0.0, t->length - t->elapsed));
                break;
            case WaitKind::NextFrame:
            case WaitKind::EndOfFrame:
            case WaitKind::Until:
                return 0;
            case WaitKind::None:
                break;
        }
    }
    return due;
}

void Scheduler::Step(uint64_t frame, double dt, double unscaledDt) {
    frame_ = frame;
    ++stepping_;
    // Tasks started during this pass are appended past `n` and wait for the next frame.
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.done || t.cancelled) continue;
        if (OwnerGone(t)) {
            Cancel(t);
            continue;
        }
        // With dt 0.02, a 0.05 s wait issued in frame 10 adds up to 0.02, 0.04 and 0.06 in frames
        // 11 to 13 and ends in 13.
        if (t.issuedFrame >= frame || t.lastResumeFrame == frame) continue;
        bool ready = false;
        switch (t.wait) {
            case WaitKind::Scaled:
                t.elapsed += dt;
                ready = t.elapsed + kTimeEpsilon >= t.length;
                break;
            case WaitKind::Realtime:
                t.elapsed += unscaledDt;
                ready = t.elapsed + kTimeEpsilon >= t.length;
                break;
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Until:
                ready = !t.until || t.until();
                break;
            case WaitKind::EndOfFrame:
            case WaitKind::None:
                break;
        }
        // Checked again because the predicate may have stopped this very task.
        if (ready && !t.done && !t.cancelled) Resume(*tasks_[i]);
    }
    --stepping_;
    Compact();
}

void Scheduler::StepEndOfFrame(uint64_t frame) {
    frame_ = frame;
    inEndOfFrame_ = true;
    ++stepping_;
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.done || t.cancelled || t.wait != WaitKind::EndOfFrame) continue;
        if (OwnerGone(t)) {
            Cancel(t);
            continue;
        }
        // There is no lastResumeFrame test, so a routine resumed in Step() can resume again here
        // in the same frame.
        if (t.issuedFrame <= frame) Resume(t);
    }
    --stepping_;
    inEndOfFrame_ = false;
    Compact();
}

void Scheduler::Compact() {
    // A callback can lead back here while an outer pass is still indexing the list, so only the
    // outermost pass erases.
    if (stepping_ > 0) return;
    std::erase_if(tasks_, [](auto& t) { return t->done && !t->running; });
}

}  // namespace tf
