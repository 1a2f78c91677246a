/*
 * Implements the interactive controls, the trigger-to-clip lookup and the pool of reusable nodes.
 * Pointer events enter through the HitArea overrides, change the control's state, update the nodes
 * that show it and then raise the control's event. A button remembers its rest scale and colour on
 * press and returns to them on release or disable. Toggle and slider setters serve both code and
 * pointer input, so both take the same path.
 */
#include "engine/scene/Widgets.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/Context.h"

namespace tf {

void Button::PointerDown(const PointerEvent& e) {
    HitArea::PointerDown(e);
    // Without the held_ test, a second press would record the already shrunken scale as the rest
    // scale.
    if (!interactable || !pressFeedback || held_) return;
    held_ = true;
    restScale_ = node().localScale;
    auto& tw = Context::Current().tweens;
    tw.KillTarget(nodePtr(), false);
    tw.Scale(nodePtr(), restScale_ * kPressScale, kPressSeconds)->SetUnscaled().SetEase(Ease::OutQuad);
    if (auto* img = node().GetComponent<Image>()) {
        restColor_ = img->color;
        Color dark{restColor_.r * 0.88f, restColor_.g * 0.88f, restColor_.b * 0.88f, restColor_.a};
        tw.Colour(img, dark, kPressSeconds)->SetUnscaled().SetEase(Ease::OutQuad);
    }
}

// Does nothing unless a press is being shown, so release followed by disable restores once. Zero
// seconds writes the rest values directly, so a disabled button does not keep its pressed look.
void Button::Restore(float seconds) {
    if (!held_) return;
    held_ = false;
    auto& tw = Context::Current().tweens;
    tw.KillTarget(nodePtr(), false);
    if (seconds <= 0) {
        node().localScale = restScale_;
        if (auto* img = node().GetComponent<Image>()) img->color = restColor_;
        return;
    }
    tw.Scale(nodePtr(), restScale_, seconds)->SetUnscaled().SetEase(Ease::OutQuad);
    if (auto* img = node().GetComponent<Image>()) tw.Colour(img, restColor_, seconds)->SetUnscaled();
}

void Button::PointerUp(const PointerEvent& e) {
    HitArea::PointerUp(e);
    Restore(kReleaseSeconds);
}

void Button::OnDisable() { Restore(0); }

void Button::Click(const PointerEvent& e) {
    if (!interactable || !IsActiveAndEnabled()) return;
    HitArea::Click(e);
    clicked.Raise();
}

// Skips PointerDown, so no press feedback plays. Click is virtual, so on a Toggle this flips the
// state as well.
void Button::SimulateClick() {
    PointerEvent e;
    e.position = e.pressPosition = node().CanvasPosition();
    Click(e);
}

std::unique_ptr<Component> Button::CloneComponent() const {
    auto b = std::make_unique<Button>();
    b->interactable = interactable;
    b->pressFeedback = pressFeedback;
    b->padding = padding;
    b->action = action;
    return b;
}

// Setting the current state again only refreshes the graphic. In a group, siblings are switched
// off first, so their events come before this toggle's own. The nested calls pass false and
// therefore never enter the group branch again.
void Toggle::SetIsOn(bool on, bool notify) {
    if (isOn_ == on) {
        Refresh();
        return;
    }
    isOn_ = on;
    Refresh();
    if (on && nodePtr() && node().Parent())
        if (auto* group = node().Parent()->GetComponent<ToggleGroup>(); group) {
            for (auto& sib : node().Parent()->Children())
                if (auto* t = sib->GetComponent<Toggle>(); t && t != this && t->isOn_) t->SetIsOn(false, notify);
        }
    if (notify) onValueChanged.Raise(isOn_);
}

// Calls HitArea::Click rather than Button's, so the checks are repeated here. A toggle that its
// group keeps on still raises clicked, but its value does not change.
void Toggle::Click(const PointerEvent& e) {
    if (!interactable || !IsActiveAndEnabled()) return;
    HitArea::Click(e);
    clicked.Raise();
    bool inGroup = node().Parent() && node().Parent()->GetComponent<ToggleGroup>();
    bool allowOff = !inGroup || node().Parent()->GetComponent<ToggleGroup>()->allowSwitchOff;
    if (isOn_ && !allowOff) return;
    SetIsOn(!isOn_);
}

void Toggle::Refresh() {
    if (Node* g = graphic.Get()) g->SetActive(isOn_);
}

// An empty or reversed range yields 0, which also avoids dividing by zero.
float Slider::NormalizedValue() const {
    if (maxValue <= minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// The bounds are sorted because std::clamp is undefined when the lower one exceeds the upper.
void Slider::SetValue(float v, bool notify) {
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    Refresh();
    if (changed && notify) onValueChanged.Raise(value_);
}

void Slider::Refresh() {
    float t = NormalizedValue();
    if (Node* f = fill.Get()) {
        f->anchorMin = {0, f->anchorMin.y};
        f->anchorMax = {t, f->anchorMax.y};
    }
    if (Node* h = handle.Get()) {
        h->anchorMin = {t, h->anchorMin.y};
        h->anchorMax = {t, h->anchorMax.y};
    }
}

// Goes through the inverse transform so that the position is measured in the slider's own units.
// With a rect from x = -100 and width 200, local x 50 gives t = 0.75, or 7.5 on a range of 0 to
// 10.
void Slider::SetFromPointer(Vec2 canvasPos) {
    Vec2 local = node().LocalToCanvas().Inverse().Apply(canvasPos);
    Rect r = node().LocalRect();
    float t = r.w > 0 ? std::clamp((local.x - r.x) / r.w, 0.0f, 1.0f) : 0;
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::PointerDown(const PointerEvent& e) {
    HitArea::PointerDown(e);
    if (interactable) SetFromPointer(e.position);
}

void Slider::Drag(const PointerEvent& e) {
    HitArea::Drag(e);
    if (interactable) SetFromPointer(e.position);
}

// The trigger is remembered before the lookup, so LastTrigger also reports one that has no clip.
void Animator::SetTrigger(const std::string& trigger) {
    last_ = trigger;
    auto it = clips_.find(trigger);
    if (it == clips_.end()) {
        spdlog::warn("animation trigger '{}' has no clip on '{}'", trigger, node().Name());
        return;
    }
    it->second(node());
}

// Handles whose node no longer exists are dropped while searching for a free one. Returns null
// when nothing is free and the prototype or parent is unset.
Node* NodePool::Get() {
    while (!free_.empty()) {
        NodeHandle h = free_.back();
        free_.pop_back();
        if (Node* n = h.Get()) {
            if (parent_ && n->Parent() != parent_) n->SetParent(parent_);
            n->SetActive(true);
            return n;
        }
    }
    if (!prototype_ || !parent_) return nullptr;
    auto copy = prototype_->Clone();
    copy->SetActive(true);
    Node* n = parent_->AddChild(copy);
    created_.push_back(n->Handle());
    return n;
}

void NodePool::Release(Node* n) {
    if (!n) return;
    n->SetActive(false);
    NodeHandle h = n->Handle();
    // A node released twice is listed once; otherwise two later Get calls would hand out the same
    // node.
    if (std::find(free_.begin(), free_.end(), h) == free_.end()) free_.push_back(h);
}

}  // namespace tf
