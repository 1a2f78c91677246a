#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/HitArea.h"
#include "engine/scene/Image.h"
#include "engine/time/Tween.h"
#include "engine/util/Event.h"

namespace tf {

// A pressable control: scales to 0.95 and darkens while held, raises `clicked` on release over it.
// Its feedback runs on real time, so buttons answer while the game's time scale is 0.
class Button : public HitArea {
public:
    Event<> clicked;
    // The handler a layout names for this button; screens bind their handlers by it.
    std::string action;
    bool interactable = true;
    bool pressFeedback = true;
    static constexpr float kPressScale = 0.95f;
    static constexpr float kPressSeconds = 0.08f;
    static constexpr float kReleaseSeconds = 0.12f;

    void PointerDown(const PointerEvent& e) override;
    void PointerUp(const PointerEvent& e) override;
    void Click(const PointerEvent& e) override;
    bool WantsDrag() const override { return false; }
    void OnDisable() override;
    // Clicks from code (keyboard activation, tests) go through the same checks as a tap.
    void SimulateClick();
    std::unique_ptr<Component> CloneComponent() const override;

private:
    void Restore(float seconds);
    Vec2 restScale_{1, 1};
    Color restColor_;
    bool held_ = false;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
};

// On/off switch. `graphic` (a child shown while on) and an optional group on the parent that keeps
// exactly one toggle on.
class Toggle : public Button {
public:
    Event<bool> onValueChanged;
    NodeHandle graphic;
    std::string pendingGraphic;  // child path named by a layout, resolved once the tree is built
    bool IsOn() const { return isOn_; }
    // Sets the state; raises onValueChanged when it changes (unless `notify` is false).
    void SetIsOn(bool on, bool notify = true);
    void Click(const PointerEvent& e) override;
    void Start() override { Refresh(); }

private:
    void Refresh();
    bool isOn_ = false;
};

// A horizontal value slider: `fill` is stretched to the value, `handle` follows it.
class Slider : public HitArea {
public:
    Event<float> onValueChanged;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    NodeHandle fill, handle;
    std::string pendingFill, pendingHandle;  // child paths named by a layout
    float Value() const { return value_; }
    void SetValue(float v, bool notify = true);
    float NormalizedValue() const;
    void PointerDown(const PointerEvent& e) override;
    void Drag(const PointerEvent& e) override;
    bool WantsDrag() const override { return interactable; }
    void Start() override { Refresh(); }

private:
    void SetFromPointer(Vec2 canvasPos);
    void Refresh();
    float value_ = 0;
};

// Named animation triggers ("Open-Settings"): each clip is code that starts the tweens it needs.
class Animator : public Component {
public:
    using Clip = std::function<void(Node&)>;
    void AddClip(const std::string& trigger, Clip clip) { clips_[trigger] = std::move(clip); }
    bool HasClip(const std::string& trigger) const { return clips_.count(trigger) > 0; }
    // Plays the clip; an unknown trigger is logged and ignored.
    void SetTrigger(const std::string& trigger);
    const std::string& LastTrigger() const { return last_; }

private:
    std::map<std::string, Clip> clips_;
    std::string last_;
};

// Reuses copies of a prototype instead of creating and destroying nodes every time.
class NodePool {
public:
    NodePool() = default;
    NodePool(std::shared_ptr<Node> prototype, Node* parent) : prototype_(std::move(prototype)), parent_(parent) {}
    void SetPrototype(std::shared_ptr<Node> prototype, Node* parent) {
        prototype_ = std::move(prototype);
        parent_ = parent;
    }
    // An active copy under the pool's parent (a reused one or a new clone).
    Node* Get();
    void Release(Node* n);
    size_t Created() const { return created_.size(); }

private:
    std::shared_ptr<Node> prototype_;
    Node* parent_ = nullptr;
    std::vector<NodeHandle> created_;
    std::vector<NodeHandle> free_;
};

}  // namespace tf
