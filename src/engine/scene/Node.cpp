/*
 * Keeps the scene tree: a parent owns its children through shared pointers, a child points back
 * with a raw pointer, and each node owns its components. When a node's activity changes, by its
 * flag or by a new parent, PropagateActive carries the change down and calls OnEnable or
 * OnDisable. Destroy only marks and queues a node; FlushDestroyed later runs the callbacks and
 * unlinks it. Rects and transforms are worked out on request from the anchors and the chain of
 * parents, so nothing cached has to be refreshed after a field changes.
 */
#include "engine/scene/Node.h"

#include <algorithm>

namespace tf {

namespace {
// One queue serves every tree. Its weak pointers let a node that was freed before the flush drop
// out unnoticed.
std::vector<std::weak_ptr<Node>>& DestroyQueue() {
    static std::vector<std::weak_ptr<Node>> queue;
    return queue;
}
}  // namespace

// A successful lock is not enough: a node marked by Destroy exists until the flush, and
// IsDestroyed also covers a marked ancestor.
Node* NodeHandle::Get() const {
    auto p = ptr_.lock();
    if (!p || p->IsDestroyed()) return nullptr;
    return p.get();  // kept alive by its parent or its owner, never by the handle alone
}

// On an inactive node only the flag changes; PropagateActive reads it when the node becomes
// active. enabledCalled_ keeps OnEnable and OnDisable strictly alternating.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || !node_->ActiveInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy(); }

std::shared_ptr<Node> Node::Create(const std::string& name) {
    return std::shared_ptr<Node>(new Node(name));
}

// Covers nodes released without Destroy: their components still get OnDestroy, but no OnDisable.
// Children held elsewhere outlive this node, so their raw parent pointer is cleared.
Node::~Node() {
    for (auto& c : components_) {
        if (!c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
    }
    for (auto& ch : children_) ch->parent_ = nullptr;
}

Node* Node::CreateChild(const std::string& name) { return AddChild(Create(name)); }

Node* Node::AddChild(std::shared_ptr<Node> child, int index) {
    // Refuses null, the node itself and its own ancestors; either of the last two would close a
    // cycle and make the parent walks endless.
    if (!child || child.get() == this || IsDescendantOf(child.get())) return nullptr;
    // A parentless node counts as its own tree: active when activeSelf.
    bool wasActive = child->ActiveInHierarchy();
    // Detaching comes before the count, so when a child moves within the same parent, `index`
    // refers to the list without it.
    if (child->parent_) child->Detach();
    int n = static_cast<int>(children_.size());
    if (index < 0 || index > n) index = n;
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    child->PropagateActive(wasActive, child->ActiveInHierarchy());
    return child.get();
}

void Node::SetParent(Node* newParent, int index) {
    if (!newParent) {
        bool was = ActiveInHierarchy();
        auto self = shared_from_this();
        Detach();
        // Without a parent the node is a tree of its own, so its own flag alone decides whether it
        // is active now.
        PropagateActive(was, activeSelf_);
        return;
    }
    newParent->AddChild(shared_from_this(), index);
}

void Node::Detach() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
    // The parent's list may hold the last reference; without this one the erase could free the
    // node before parent_ is cleared.
    auto keep = shared_from_this();
    if (it != sib.end()) sib.erase(it);
    parent_ = nullptr;
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

// `index` counts the siblings after removal: in A, B, C, moving A to 1 gives B, A, C. A negative
// or too large index means last.
void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto self = shared_from_this();
    sib.erase(sib.begin() + SiblingIndex());
    int n = static_cast<int>(sib.size());
    if (index < 0 || index > n) index = n;
    sib.insert(sib.begin() + index, self);
}

// Empty segments are skipped, so "A//B" and "/A/B/" both mean "A/B" from this node. Each step
// takes the first live child of that name and does not backtrack if a later segment fails.
Node* Node::Find(const std::string& path) const {
    const Node* cur = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!seg.empty()) {
            const Node* next = nullptr;
            for (auto& ch : cur->children_)
                if (ch->name_ == seg && !ch->pendingDestroy_) {
                    next = ch.get();
                    break;
                }
            if (!next) return nullptr;
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(cur);
}

// Searches a child's whole subtree before its next sibling, and passes over subtrees marked for
// destruction.
Node* Node::FindDeep(const std::string& name) const {
    for (auto& ch : children_) {
        if (ch->pendingDestroy_) continue;
        if (ch->name_ == name) return ch.get();
        if (auto f = ch->FindDeep(name)) return f;
    }
    return nullptr;
}

// The root's own name is left out, so the result can be given to Find on the root. For the root
// itself it is empty.
std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n && n->parent_; n = n->parent_) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name_;
    }
    return out;
}

bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes. Under an inactive ancestor both states are false and
    // no callback runs.
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    PropagateActive(was, ActiveInHierarchy());
}

// Tells this subtree about a change that has already been made to the flags or the parent link;
// the caller passes the state from before and after.
void Node::PropagateActive(bool wasActive, bool nowActive) {
    if (wasActive == nowActive) return;
    if (!nowActive) ++deactivationEpoch_;
    // Keep this node alive while callbacks run; a handler may detach or destroy it.
    auto keep = weak_from_this().lock();
    // Indexed, because a callback may add components and reallocate the list.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->enabled_) continue;
        if (nowActive && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        } else if (!nowActive && c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    // Iterates over a copy since callbacks may reorder or remove children; those that have left
    // are skipped. A child with its own flag off was inactive before and stays so.
    auto kids = children_;
    for (auto& ch : kids)
        if (ch->activeSelf_ && ch->parent_ == this) ch->PropagateActive(wasActive, nowActive);
}

void Node::Destroy() {
    if (pendingDestroy_) return;
    pendingDestroy_ = true;
    DestroyQueue().push_back(weak_from_this());
}

bool Node::IsDestroyed() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->pendingDestroy_) return true;
    return false;
}

// OnDisable runs over the active subtree first, then OnDestroy on each node before its
// descendants. The unlinking comes last, so the callbacks still see the parent chain.
void Node::DestroyNow() {
    auto keep = shared_from_this();
    if (ActiveInHierarchy()) PropagateActive(true, false);
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (auto& c : n->components_)
            if (!c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
        for (auto& ch : n->children_) stack.push_back(ch.get());
    }
    Detach();
}

size_t Node::FlushDestroyed() {
    size_t count = 0;
    // Destroying may queue more (OnDestroy handlers); loop until the queue stays empty.
    while (!DestroyQueue().empty()) {
        // Working on a separate batch lets callbacks push to the queue without disturbing this
        // loop.
        auto batch = std::move(DestroyQueue());
        DestroyQueue().clear();
        for (auto& w : batch)
            if (auto n = w.lock()) {
                n->DestroyNow();
                ++count;
            }
    }
    return count;
}

Rect Node::ParentLocalRect() const {
    if (parent_) return parent_->LocalRect();
    return {-rootSize_.x / 2, -rootSize_.y / 2, rootSize_.x, rootSize_.y};
}

// The anchors give a share of the parent's side and sizeDelta is added: with a parent 720 wide,
// anchors 0 to 1 and a delta of -40, the width is 680.
Vec2 Node::Size() const {
    Rect pr = ParentLocalRect();
    return {pr.w * (anchorMax.x - anchorMin.x) + sizeDelta.x, pr.h * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void Node::SetSize(Vec2 size) {
    Rect pr = ParentLocalRect();
    sizeDelta = {size.x - pr.w * (anchorMax.x - anchorMin.x), size.y - pr.h * (anchorMax.y - anchorMin.y)};
}

void Node::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

// The pivot picks a point between the two anchors. In a centred parent 720 wide, both anchors at 1
// give x = 360; an anchoredPosition of -20 then puts the pivot at 340.
Vec2 Node::LocalPosition() const {
    Rect pr = ParentLocalRect();
    Vec2 amin{pr.x + pr.w * anchorMin.x, pr.y + pr.h * anchorMin.y};
    Vec2 amax{pr.x + pr.w * anchorMax.x, pr.y + pr.h * anchorMax.y};
    Vec2 ref{Lerp(amin.x, amax.x, pivot.x), Lerp(amin.y, amax.y, pivot.y)};
    return ref + anchoredPosition;
}

// Shifts by the difference, so the anchors and the size stay as they are.
void Node::SetLocalPosition(Vec2 p) { anchoredPosition += p - LocalPosition(); }

Rect Node::LocalRect() const {
    Vec2 s = Size();
    return {-s.x * pivot.x, -s.y * pivot.y, s.x, s.y};
}

Affine Node::LocalToParent() const { return Affine::TRS(LocalPosition(), rotation, localScale); }

Affine Node::LocalToCanvas() const {
    Affine m = LocalToParent();
    // Parents multiply from the left, so a point goes through the innermost transform first.
    for (const Node* n = parent_; n; n = n->parent_) m = n->LocalToParent() * m;
    return m;
}

Vec2 Node::CanvasPosition() const { return LocalToCanvas().Apply({0, 0}); }

void Node::SetCanvasPosition(Vec2 p) {
    Affine parentM = parent_ ? parent_->LocalToCanvas() : Affine{};
    SetLocalPosition(parentM.Inverse().Apply(p));
}

Rect Node::CanvasRect() const {
    Affine m = LocalToCanvas();
    Rect r = LocalRect();
    // All four corners are needed because rotation can make any of them the extreme: a 100 x 100
    // rect turned by 45 degrees has bounds about 141 wide.
    Vec2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                   m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& q : pts) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Node::ContainsCanvasPoint(Vec2 p) const {
    Affine inv = LocalToCanvas().Inverse();
    return LocalRect().Contains(inv.Apply(p));
}

void Node::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    // Stored before Awake, so that Awake can already use node() and find the component on it.
    components_.push_back(std::move(c));
    raw->Awake();
    // Awake may itself have enabled, disabled or activated things, so the state is checked afresh
    // to avoid a second OnEnable.
    if (raw->enabled_ && ActiveInHierarchy() && !raw->enabledCalled_ && !raw->destroyed_) {
        raw->enabledCalled_ = true;
        raw->OnEnable();
    }
}

void Node::RemoveComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    // Both flags change before their callbacks, so a nested call does not run them twice.
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (!c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
    }
    // Look the component up again: the callbacks may have changed the list.
    it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
}

// Tests only this node's own flag; the ancestors are covered because the walk does not enter
// inactive nodes.
void Node::UpdateTree(float dt) {
    if (!activeSelf_ || pendingDestroy_) return;
    auto keep = shared_from_this();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->enabled_ || c->destroyed_ || !activeSelf_) continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
        }
        // Start may have disabled the component or the node, hence the second check.
        if (c->WantsUpdate() && c->enabled_ && activeSelf_) c->Update(dt);
    }
    // Children added during this pass wait for the next frame's pass.
    size_t n = children_.size();
    for (size_t i = 0; i < n && i < children_.size(); ++i) {
        auto ch = children_[i];
        if (ch->parent_ == this) ch->UpdateTree(dt);
    }
}

std::shared_ptr<Node> Node::Clone() const {
    auto copy = Create(name_);
    copy->anchorMin = anchorMin;
    copy->anchorMax = anchorMax;
    copy->pivot = pivot;
    copy->sizeDelta = sizeDelta;
    copy->anchoredPosition = anchoredPosition;
    copy->localScale = localScale;
    copy->rotation = rotation;
    copy->groupAlpha = groupAlpha;
    // Set before the components are attached, since AttachComponent reads it to decide on
    // OnEnable.
    copy->activeSelf_ = activeSelf_;
    copy->rootSize_ = rootSize_;
    // Components that are not cloneable are left out, as are children marked for destruction.
    for (auto& c : components_)
        if (auto cc = dynamic_cast<const CloneableComponent*>(c.get())) copy->AttachComponent(cc->CloneComponent());
    for (auto& ch : children_)
        if (!ch->pendingDestroy_) copy->AddChild(ch->Clone());
    return copy;
}

}  // namespace tf
