/*
 * Moves up to four floats from a start to an end value over time and writes them through a setter.
 * The manager's factories build a getter and setter pair, pass them to Values, and Add puts the
 * tween in the shared list. The manager's Step then drives each live tween once a frame. Start and
 * end are settled in Begin, after the delay, so setters chained after creation still count.
 * Killing only sets a flag; the list is compacted when no step is walking it.
 */
#include "engine/time/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Image.h"
#include "engine/scene/Text.h"

namespace tf {

// Runs once, when the delay is over, so the getter sees the target as it is then. In from-mode
// with a target at 10 and a stored end of 3, the tween runs from 3 to 10.
void Tween::Begin() {
    begun_ = true;
    Values current = get_ ? get_() : Values{};
    if (fromMode_) {
        // From-mode: the stored end becomes the start; the target's present value is the end.
        Values from = explicitStart_ ? start_ : end_;
        end_ = current;
        start_ = from;
    } else if (!explicitStart_) {
        start_ = current;
    }
}

void Tween::Apply(float eased) {
    if (!set_) return;
    Values v{};
    for (int i = 0; i < dims_; ++i) v[i] = start_[i] + (end_[i] - start_[i]) * eased;
    // The default ease reaches 1 only at completion, so land on the exact end value there.
    if (eased >= 1.0f) v = end_;
    // A backward yoyo cycle finishes here, so it too lands on the exact stored value.
    if (eased <= 0.0f) v = start_;
    set_(v);
}

// Sets killed_ before the callback, so a callback that kills this same tween returns at once and
// completion cannot be reported twice.
void Tween::Finish(bool runCallback) {
    if (killed_) return;
    killed_ = true;
    if (runCallback && onComplete_) {
        // Moved to a local so the function stays alive while it runs, even if it sets a new
        // OnComplete on this tween.
        auto fn = std::move(onComplete_);
        fn();
    }
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) {
        // With the target node gone there is nothing to write to, but a completing kill still runs
        // the callback.
        if (!hasTarget_ || target_.Alive()) {
            // A tween killed during its delay has not settled its start and end yet, and Apply
            // needs both.
            if (!begun_) Begin();
            // An even number of yoyo cycles ends on a backward one: with 2 loops the value goes to
            // the end and back, so the final value is the start.
            bool backwards = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
            Apply(backwards ? 0.0f : 1.0f);
        }
        Finish(true);
    } else {
        Finish(false);
    }
}

bool Tween::Step(double dt) {
    if (!begun_) {
        delayElapsed_ += dt;
        if (delayElapsed_ + 1e-6 < delay_) return false;
        // Time past the delay counts towards the motion: with a delay of 0.5 and two steps of 0.3,
        // the first moving step advances by 0.1.
        dt = std::max(0.0, delayElapsed_ - delay_);
        Begin();
    }
    elapsed_ += dt;
    int totalCycles = loops_;
    // A long step can cross several cycles. With duration 1, 3 loops and a first step of 2.5, two
    // passes take off 1 each and the third cycle is drawn at t = 0.5.
    for (;;) {
        bool backwards = loopType_ == LoopType::Yoyo && (cycle_ % 2 == 1);
        // Frame deltas summed in floating point fall a hair short of whole durations.
        if (duration_ <= 0 || elapsed_ + 1e-6 >= duration_) {
            // With loops_ at zero or below no cycle is the last, so the tween repeats until
            // killed.
            bool last = totalCycles > 0 && cycle_ + 1 >= totalCycles;
            // A zero duration completes at once whatever the loop count; subtracting it from
            // elapsed_ would never end the loop.
            if (last || duration_ <= 0) {
                Apply(backwards ? 0.0f : 1.0f);
                if (onUpdate_) onUpdate_();
                return true;
            }
            elapsed_ -= duration_;
            ++cycle_;
            if (loopType_ == LoopType::Restart) Apply(0.0f);
            continue;
        }
        float t = static_cast<float>(elapsed_ / duration_);
        float e = EaseValue(ease_, t);
        // A backward cycle mirrors the eased value: at e = 0.25 the target sits 0.75 of the way
        // from start to end.
        Apply(backwards ? 1.0f - e : e);
        if (onUpdate_) onUpdate_();
        return false;
    }
}

TweenPtr TweenManager::Add(TweenPtr t) {
    // Step skips tweens whose stamp is not below its frame, so one stamped 10 first moves in frame
    // 11.
    t->createdFrame_ = frame_;
    tweens_.push_back(t);
    return t;
}

TweenPtr TweenManager::Values(Node* target, int dims, std::function<Tween::Values()> get,
                              std::function<void(const Tween::Values&)> set, Tween::Values end, float duration) {
    auto t = std::make_shared<Tween>();
    if (target) {
        t->target_ = target->Handle();
        // Kept apart from the handle so that a tween that never had a target is not taken for one
        // whose target died.
        t->hasTarget_ = true;
    }
    // Values holds four floats, so Apply's loop over dims_ must not go past that.
    t->dims_ = std::clamp(dims, 1, 4);
    t->get_ = std::move(get);
    t->set_ = std::move(set);
    t->end_ = end;
    t->duration_ = duration;
    return Add(t);
}

TweenPtr TweenManager::Float(Node* target, float from, float to, float duration, std::function<void(float)> onValue) {
    // Getter and setter share this float, which holds the latest value because there is no target
    // to read it from.
    auto cur = std::make_shared<float>(from);
    auto t = Values(
        target, 1, [cur] { return Tween::Values{*cur}; },
        [cur, fn = std::move(onValue)](const Tween::Values& v) {
            *cur = v[0];
            if (fn) fn(v[0]);
        },
        {to}, duration);
    t->SetStartValue({from});
    return t;
}

namespace {
// Setters capture the handle, not the node: the manager checks liveness before every step.
template <class Get, class Set>
TweenPtr NodeTween(TweenManager& m, Node* n, int dims, Get get, Set set, Tween::Values end, float duration) {
    // Values would accept a null node and make an unbound tween, so it is stopped here. Callers
    // get a null pointer and must check it before chaining setters.
    if (!n) return nullptr;
    NodeHandle h = n->Handle();
    return m.Values(
        n, dims,
        [h, get] {
            Node* p = h.Get();
            return p ? get(*p) : Tween::Values{};
        },
        [h, set](const Tween::Values& v) {
            if (Node* p = h.Get()) set(*p, v);
        },
        end, duration);
}
}  // namespace

TweenPtr TweenManager::Move(Node* n, Vec2 e, float d) {
    return NodeTween(
        *this, n, 2, [](Node& p) { auto w = p.WorldPosition(); return Tween::Values{w.x, w.y}; },
        [](Node& p, const Tween::Values& v) { p.SetWorldPosition({v[0], v[1]}); }, {e.x, e.y}, d);
}

TweenPtr TweenManager::MoveCanvas(Node* n, Vec2 e, float d) {
    return NodeTween(
        *this, n, 2, [](Node& p) { auto w = p.CanvasPosition(); return Tween::Values{w.x, w.y}; },
        [](Node& p, const Tween::Values& v) { p.SetCanvasPosition({v[0], v[1]}); }, {e.x, e.y}, d);
}

TweenPtr TweenManager::LocalMove(Node* n, Vec2 e, float d) {
    return NodeTween(
        *this, n, 2, [](Node& p) { auto w = p.LocalPosition(); return Tween::Values{w.x, w.y}; },
        [](Node& p, const Tween::Values& v) { p.SetLocalPosition({v[0], v[1]}); }, {e.x, e.y}, d);
}

TweenPtr TweenManager::LocalMoveX(Node* n, float x, float d) {
    // The setter reads y afresh on each step, so a LocalMoveY can run on the same node at the same
    // time.
    return NodeTween(
        *this, n, 1, [](Node& p) { return Tween::Values{p.LocalPosition().x}; },
        [](Node& p, const Tween::Values& v) { p.SetLocalPosition({v[0], p.LocalPosition().y}); }, {x}, d);
}

TweenPtr TweenManager::LocalMoveY(Node* n, float y, float d) {
    return NodeTween(
        *this, n, 1, [](Node& p) { return Tween::Values{p.LocalPosition().y}; },
        [](Node& p, const Tween::Values& v) { p.SetLocalPosition({p.LocalPosition().x, v[0]}); }, {y}, d);
}

TweenPtr TweenManager::AnchoredMove(Node* n, Vec2 e, float d) {
    return NodeTween(
        *this, n, 2, [](Node& p) { return Tween::Values{p.anchoredPosition.x, p.anchoredPosition.y}; },
        [](Node& p, const Tween::Values& v) { p.anchoredPosition = {v[0], v[1]}; }, {e.x, e.y}, d);
}

TweenPtr TweenManager::Scale(Node* n, Vec2 e, float d) {
    return NodeTween(
        *this, n, 2, [](Node& p) { return Tween::Values{p.localScale.x, p.localScale.y}; },
        [](Node& p, const Tween::Values& v) { p.localScale = {v[0], v[1]}; }, {e.x, e.y}, d);
}

TweenPtr TweenManager::Rotate(Node* n, float deg, float d) {
    // Degrees are interpolated as plain numbers: 350 to 10 turns back through 340 degrees, not
    // forward through 20.
    return NodeTween(
        *this, n, 1, [](Node& p) { return Tween::Values{p.rotation}; },
        [](Node& p, const Tween::Values& v) { p.rotation = v[0]; }, {deg}, d);
}

TweenPtr TweenManager::GroupAlpha(Node* n, float e, float d) {
    return NodeTween(
        *this, n, 1, [](Node& p) { return Tween::Values{p.groupAlpha}; },
        [](Node& p, const Tween::Values& v) { p.groupAlpha = v[0]; }, {e}, d);
}

TweenPtr TweenManager::SizeDelta(Node* n, Vec2 e, float d) {
    return NodeTween(
        *this, n, 2, [](Node& p) { return Tween::Values{p.sizeDelta.x, p.sizeDelta.y}; },
        [](Node& p, const Tween::Values& v) { p.sizeDelta = {v[0], v[1]}; }, {e.x, e.y}, d);
}

namespace {
// Components die with their node, so a component tween is bound to the node and looks the
// component up again on each step.
template <class C>
C* FindSame(Node& n, const C* original) {
    // Only addresses are compared, so a pointer to a component no longer on the node is not
    // dereferenced; the search just fails.
    for (auto& c : n.Components())
        if (c.get() == original) return static_cast<C*>(c.get());
    return nullptr;
}
}  // namespace

TweenPtr TweenManager::Alpha(Image* img, float e, float d) {
    if (!img) return nullptr;
    // If the component has left a living node, writes are skipped but the tween still runs to its
    // end and completes.
    return NodeTween(
        *this, img->nodePtr(), 1,
        [img](Node& p) { auto* c = FindSame(p, img); return Tween::Values{c ? c->color.a : 0}; },
        [img](Node& p, const Tween::Values& v) { if (auto* c = FindSame(p, img)) c->color.a = v[0]; }, {e}, d);
}

TweenPtr TweenManager::Alpha(Text* txt, float e, float d) {
    if (!txt) return nullptr;
    return NodeTween(
        *this, txt->nodePtr(), 1,
        [txt](Node& p) { auto* c = FindSame(p, txt); return Tween::Values{c ? c->color.a : 0}; },
        [txt](Node& p, const Tween::Values& v) { if (auto* c = FindSame(p, txt)) c->color.a = v[0]; }, {e}, d);
}

TweenPtr TweenManager::Colour(Image* img, Color e, float d) {
    if (!img) return nullptr;
    // All four channels move, so alpha also heads for the alpha of the end colour.
    return NodeTween(
        *this, img->nodePtr(), 4,
        [img](Node& p) {
            auto* c = FindSame(p, img);
            return c ? Tween::Values{c->color.r, c->color.g, c->color.b, c->color.a} : Tween::Values{};
        },
        [img](Node& p, const Tween::Values& v) {
            if (auto* c = FindSame(p, img)) c->color = {v[0], v[1], v[2], v[3]};
        },
        {e.r, e.g, e.b, e.a}, d);
}

TweenPtr TweenManager::Colour(Text* txt, Color e, float d) {
    if (!txt) return nullptr;
    return NodeTween(
        *this, txt->nodePtr(), 4,
        [txt](Node& p) {
            auto* c = FindSame(p, txt);
            return c ? Tween::Values{c->color.r, c->color.g, c->color.b, c->color.a} : Tween::Values{};
        },
        [txt](Node& p, const Tween::Values& v) {
            if (auto* c = FindSame(p, txt)) c->color = {v[0], v[1], v[2], v[3]};
        },
        {e.r, e.g, e.b, e.a}, d);
}

TweenPtr TweenManager::Number(Text* txt, float from, float to, float d) {
    if (!txt) return nullptr;
    auto t = NodeTween(
        *this, txt->nodePtr(), 1, [from](Node&) { return Tween::Values{from}; },
        [txt](Node& p, const Tween::Values& v) {
            if (auto* c = FindSame(p, txt)) c->text = std::to_string(static_cast<long long>(std::lround(v[0])));
        },
        {to}, d);
    t->SetStartValue({from});
    return t;
}

void TweenManager::Step(uint64_t frame, float dt, float unscaledDt) {
    // Set before any callback runs, so tweens created during this pass carry this frame's number.
    frame_ = frame;
    ++stepping_;
    // Callbacks may append tweens and make the vector reallocate, hence the fixed count and the
    // index instead of iterators. Entries are not removed by the kill methods while stepping_ is
    // above zero, so indexes below n stay valid.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // This copy keeps the tween alive through its own callbacks.
        TweenPtr t = tweens_[i];
        if (t->killed_ || t->paused_ || t->createdFrame_ >= frame) continue;
        if (t->hasTarget_ && !t->target_.Alive()) {
            t->Finish(false);
            continue;
        }
        // If an update callback killed the tween during its last step, Finish returns early and
        // the completion callback does not run.
        if (t->Step(t->unscaled_ ? unscaledDt : dt)) t->Finish(true);
    }
    --stepping_;
    std::erase_if(tweens_, [](const TweenPtr& t) { return t->killed_; });
}

int TweenManager::KillTarget(Node* n, bool complete) {
    int count = 0;
    // Completion callbacks may add or kill tweens, which changes tweens_, so the loop walks a
    // copy.
    auto copy = tweens_;
    for (auto& t : copy)
        if (!t->killed_ && t->hasTarget_ && t->target_.Get() == n) {
            t->Kill(complete);
            ++count;
        }
    // During a step the entries must keep their places; Step erases the killed ones when its pass
    // ends.
    if (stepping_ == 0) std::erase_if(tweens_, [](const TweenPtr& t) { return t->killed_; });
    return count;
}

int TweenManager::KillId(const std::string& id, bool complete) {
    int count = 0;
    auto copy = tweens_;
    // Ids need not be unique: each live tween with this id is killed, whatever its target.
    for (auto& t : copy)
        if (!t->killed_ && t->id_ == id) {
            t->Kill(complete);
            ++count;
        }
    if (stepping_ == 0) std::erase_if(tweens_, [](const TweenPtr& t) { return t->killed_; });
    return count;
}

void TweenManager::KillAll(bool complete) {
    auto copy = tweens_;
    for (auto& t : copy) t->Kill(complete);
    if (stepping_ == 0) tweens_.clear();
}

size_t TweenManager::Count() const {
    // Tweens killed during a step stay in the list until it ends, so they are filtered out here.
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->killed_; }));
}

bool TweenManager::AnyMoving(double timeScale) const {
    // Tweens still waiting out their delay count as moving.
    return std::any_of(tweens_.begin(), tweens_.end(), [timeScale](auto& t) {
        return !t->killed_ && !t->paused_ && (t->unscaled_ || timeScale > 0);
    });
}

}  // namespace tf
