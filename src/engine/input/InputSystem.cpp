#include "engine/input/InputSystem.h"

#include <map>

namespace tf {

bool KeyFromName(const std::string& name, Key& out) {
    static const std::map<std::string, Key> names = {
        {"back", Key::Back},   {"escape", Key::Back}, {"left", Key::Left},   {"right", Key::Right},
        {"up", Key::Up},       {"down", Key::Down},   {"space", Key::Space}, {"enter", Key::Enter},
        {"f11", Key::Fullscreen}, {"tab", Key::Tab}};
    auto it = names.find(name);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

const char* KeyName(Key k) {
    static const char* names[] = {"back", "left", "right", "up", "down", "space", "enter", "f11", "tab"};
    int i = static_cast<int>(k);
    return i >= 0 && i < static_cast<int>(Key::Count) ? names[i] : "?";
}

void InputSystem::QueuePointer(PointerAction action, Vec2 canvasPos) {
    queue_.push_back({false, action, canvasPos, Key::Back, false});
}

void InputSystem::QueueKey(Key key, bool down) { queue_.push_back({true, PointerAction::Down, {}, key, down}); }

namespace {
void Collect(Node* n, const Affine& parent, Vec2 p, HitArea*& best) {
    if (!n->ActiveSelf() || n->IsDestroyed()) return;
    Affine m = parent * n->LocalToParent();
    for (auto& c : n->Components())
        if (auto* h = dynamic_cast<HitArea*>(c.get()); h && h->IsEnabled() && h->Contains(p, m)) best = h;
    // What a clipping node hides cannot be touched either.
    if (n->clipChildren && !n->LocalRect().Contains(m.Inverse().Apply(p))) return;
    for (auto& ch : n->Children()) Collect(ch.get(), m, p, best);
}
}  // namespace

HitArea* InputSystem::HitTest(const std::vector<Node*>& roots, Vec2 p) {
    HitArea* best = nullptr;
    for (Node* r : roots)
        if (r) Collect(r, Affine{}, p, best);
    return best;
}

HitArea* InputSystem::HitTestUnder(Node* subtree, Vec2 p) {
    if (!subtree || !subtree->ActiveInHierarchy()) return nullptr;
    Node* parent = subtree->Parent();
    HitArea* best = nullptr;
    Collect(subtree, parent ? parent->LocalToCanvas() : Affine{}, p, best);
    return best;
}

HitArea* InputSystem::PressTarget() const { return target_.Alive() ? targetArea_ : nullptr; }

bool InputSystem::AcceptGate(double seconds) {
    if (TouchBlocked()) return false;
    gateUntil_ = now_ + seconds;
    return true;
}

void InputSystem::Dispatch(const std::vector<Node*>& roots, double realTime) {
    now_ = realTime;
    auto events = std::move(queue_);
    queue_.clear();
    for (auto& r : events) {
        if (r.isKey) {
            int i = static_cast<int>(r.key);
            if (r.down) {
                if (!held_[i]) {
                    down_[i] = true;
                    onKeyDown.Raise(r.key);
                }
                held_[i] = true;
            } else {
                if (held_[i]) up_[i] = true;
                held_[i] = false;
            }
            continue;
        }
        HandlePointer(r, roots);
    }
    DispatchWheels(roots);
}

void InputSystem::HandlePointer(const Raw& r, const std::vector<Node*>& roots) {
    pointer_ = r.pos;
    PointerEvent e;
    e.position = r.pos;
    e.pressPosition = pressPos_;
    HitArea* area = PressTarget();
    switch (r.action) {
        case PointerAction::Down: {
            if (pressed_) return;  // a second finger while one is down is ignored
            pressed_ = true;
            dragging_ = false;
            pressPos_ = lastPos_ = r.pos;
            e.pressPosition = r.pos;
            pressBlocked_ = !TouchEnabled();
            targetArea_ = nullptr;
            target_ = {};
            if (pressBlocked_) return;
            if (HitArea* hit = HitTest(roots, r.pos)) {
                targetArea_ = hit;
                target_ = hit->node().Handle();
                if (!hit->blocksOnly) hit->PointerDown(e);
            }
            return;
        }
        case PointerAction::Move: {
            if (!pressed_ || pressBlocked_) {
                lastPos_ = r.pos;
                return;
            }
            e.delta = r.pos - lastPos_;
            lastPos_ = r.pos;
            if (!area) return;
            if (!area->WantsDrag() && (r.pos - pressPos_).Length() > childDragThreshold)
                if (HitArea* taker = DragTaker(area)) {
                    // A press that moves over a row's button scrolls its list and clicks nothing.
                    area->PointerUp(e);
                    targetArea_ = area = taker;
                    target_ = taker->node().Handle();
                    dragging_ = false;
                }
            if (!dragging_ && (r.pos - pressPos_).Length() >= dragThreshold) {
                dragging_ = true;
                e.dragging = true;
                if (area->WantsDrag()) area->BeginDrag(e);
            }
            if (dragging_) {
                e.dragging = true;
                if (PressTarget() && area->WantsDrag()) area->Drag(e);
            }
            return;
        }
        case PointerAction::Up: {
            if (!pressed_) return;
            pressed_ = false;
            e.delta = r.pos - lastPos_;
            e.dragging = dragging_;
            bool wasBlocked = pressBlocked_;
            pressBlocked_ = false;
            target_ = {};
            targetArea_ = nullptr;
            if (wasBlocked || !area) return;
            NodeHandle keep = area->node().Handle();
            if (dragging_ && area->WantsDrag()) area->EndDrag(e);
            if (!keep.Alive()) return;
            if (!area->blocksOnly) area->PointerUp(e);
            // A press released off its target, or one its target took as a drag, is not a click.
            if (keep.Alive() && !(dragging_ && area->WantsDrag()) && !area->blocksOnly && area->IsActiveAndEnabled() &&
                HitTest(roots, r.pos) == area)
                area->Click(e);
            dragging_ = false;
            return;
        }
    }
}

HitArea* InputSystem::DragTaker(HitArea* from) {
    for (Node* n = from->node().Parent(); n; n = n->Parent())
        for (auto& c : n->Components())
            if (auto* h = dynamic_cast<HitArea*>(c.get()); h && h->takesChildDrags && h->IsActiveAndEnabled())
                return h;
    return nullptr;
}

void InputSystem::QueueWheel(Vec2 canvasPos, float steps) { wheels_.push_back({canvasPos, steps}); }

void InputSystem::DispatchWheels(const std::vector<Node*>& roots) {
    auto wheels = std::move(wheels_);
    wheels_.clear();
    auto wheelTaker = [](HitArea* hit) -> HitArea* {
        for (Node* n = hit ? hit->nodePtr() : nullptr; n; n = n->Parent())
            for (auto& c : n->Components())
                if (auto* h = dynamic_cast<HitArea*>(c.get()); h && h->onWheel && h->IsActiveAndEnabled()) return h;
        return nullptr;
    };
    for (auto& w : wheels)
        if (HitArea* taker = wheelTaker(HitTest(roots, w.pos))) taker->onWheel(w.steps);
}

void InputSystem::EndFrame() {
    down_.fill(false);
    up_.fill(false);
}

}  // namespace tf
