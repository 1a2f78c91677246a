#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Affine.h"
#include "engine/scene/Component.h"
#include "engine/util/Math.h"

namespace tf {

class Node;

// A reference that knows when its node is gone (destroyed, or released with its tree).
class NodeHandle {
public:
    NodeHandle() = default;
    explicit NodeHandle(const std::shared_ptr<Node>& n) : ptr_(n) {}
    Node* Get() const;  // nullptr when gone or marked for destruction
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    Node* operator->() const { return Get(); }
    bool operator==(const NodeHandle& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }

private:
    std::weak_ptr<Node> ptr_;
};

// Scene graph node. Every node carries a rect transform: its rect is placed in the parent's rect by
// anchors, pivot, size delta and anchored position (canvas units, y up); scale and rotation turn
// about the pivot and apply to the children.
class Node : public std::enable_shared_from_this<Node> {
public:
    static std::shared_ptr<Node> Create(const std::string& name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    NodeHandle Handle() { return NodeHandle(shared_from_this()); }

    // Hierarchy
    Node* Parent() const { return parent_; }
    const std::vector<std::shared_ptr<Node>>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    Node* CreateChild(const std::string& name);
    // Moves `child` (from wherever it is) under this node at `index` (-1: last).
    Node* AddChild(std::shared_ptr<Node> child, int index = -1);
    void SetParent(Node* newParent, int index = -1);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // "A/B/C": children by name, one step per segment. Empty path is this node.
    Node* Find(const std::string& path) const;
    // First descendant (depth-first, this node excluded) with this exact name.
    Node* FindDeep(const std::string& name) const;
    std::string Path() const;  // names from the top-level node down
    bool IsDescendantOf(const Node* ancestor) const;

    // Activity
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // Counts transitions to inactive-in-hierarchy; routines bound to a node stop when it changes.
    uint32_t DeactivationEpoch() const { return deactivationEpoch_; }

    // Destruction is deferred to the end of the frame; until then the node is dead to handles.
    void Destroy();
    bool IsDestroyed() const;  // this node or an ancestor is marked or gone
    // Runs the deferred destruction queue (end of frame). Returns how many trees were destroyed.
    static size_t FlushDestroyed();

    // Rect transform
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 sizeDelta{0, 0};
    Vec2 anchoredPosition{0, 0};
    Vec2 localScale{1, 1};
    float rotation = 0;  // degrees, counter-clockwise
    // Multiplies the alpha of everything drawn in this subtree.
    float groupAlpha = 1;
    // Draws and hit-tests the children only inside this node's rect (scroll lists).
    bool clipChildren = false;
    // Screen-space nodes are laid out in the parent's rect; a root node's parent rect is the canvas.
    void SetRootRect(Vec2 size) { rootSize_ = size; }

    Vec2 Size() const;  // actual rect size
    void SetSize(Vec2 size);  // adjusts sizeDelta so the rect gets this size
    void StretchToParent();  // anchors 0..1, no offsets
    // Pivot position in the parent's local space (the parent's pivot is its origin).
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 p);
    // Pivot position in canvas units / in world units (100 canvas units each), origin at the centre.
    Vec2 CanvasPosition() const;
    void SetCanvasPosition(Vec2 p);
    Vec2 WorldPosition() const { return CanvasPosition() / 100.0f; }
    void SetWorldPosition(Vec2 p) { SetCanvasPosition(p * 100.0f); }
    // Local rect in the node's own space (pivot at origin).
    Rect LocalRect() const;
    Affine LocalToParent() const;
    Affine LocalToCanvas() const;
    // Axis-aligned bounds of the rect in canvas space.
    Rect CanvasRect() const;
    bool ContainsCanvasPoint(Vec2 p) const;

    // Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto p = GetComponent<T>()) return p;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf_) continue;
            if (auto p = ch->GetComponentInChildren<T>(includeInactive)) return p;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (auto p = GetComponent<T>()) out.push_back(p);
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    void RemoveComponent(Component* c);

    // Runs Start/Update on active components of this subtree, in draw order.
    void UpdateTree(float dt);

    // Copies this subtree (transforms and components that support cloning) as a new, parentless tree.
    std::shared_ptr<Node> Clone() const;

private:
    explicit Node(std::string name) : name_(std::move(name)) {}
    void AttachComponent(std::unique_ptr<Component> c);
    void Detach();
    void PropagateActive(bool wasActive, bool nowActive);
    void DestroyNow();
    Rect ParentLocalRect() const;

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    uint32_t deactivationEpoch_ = 0;
    Vec2 rootSize_{0, 0};
};

// Components that can be copied by Node::Clone.
class CloneableComponent : public Component {
public:
    virtual std::unique_ptr<Component> CloneComponent() const = 0;
};

}  // namespace tf
