#pragma once

namespace tf {

class Node;
class Context;

// Behaviour attached to a node. Lifecycle: Awake when added; OnEnable / OnDisable whenever it
// becomes active or inactive in the hierarchy; Start before its first Update; OnDestroy once.
class Component {
public:
    virtual ~Component() = default;
    Node& node() const { return *node_; }
    Node* nodePtr() const { return node_; }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDestroy() {}
    // Per-frame updates are skipped for components that do not override Update.
    virtual bool WantsUpdate() const { return false; }

private:
    friend class Node;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroyed_ = false;
};

}  // namespace tf
