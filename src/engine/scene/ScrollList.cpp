/*
 * Stacks rows from the top inside a clipping node and scrolls them by moving the content node that
 * holds them. Layout measures the rows into the content height, MaxOffset turns that height into
 * the scroll range, and ScrollTo clamps to it. Drag, wheel and ScrollIntoView all end in ScrollTo,
 * and Apply writes offset and height to the content node.
 */
#include "engine/scene/ScrollList.h"

#include <algorithm>

#include "engine/scene/HitArea.h"

namespace tf {

void ScrollList::Awake() {
    node().clipChildren = true;
    auto* area = node().GetComponent<HitArea>();
    if (!area) area = node().AddComponent<HitArea>();
    area->takesChildDrags = true;
    area->onDrag = [this](const PointerEvent& e) { ScrollBy(e.delta.y); };
    area->onWheel = [this](float steps) { ScrollBy(steps * wheelStep); };
}

Node* ScrollList::Content() const { return node().Find("Content"); }

float ScrollList::MaxOffset() const { return std::max(0.0f, contentHeight_ - node().Size().y); }

void ScrollList::Layout() {
    Node* content = Content();
    if (!content) return;
    float y = padding;
    for (auto& child : content->Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        float h = child->Size().y;
        child->anchorMin = child->anchorMax = {0.5f, 1.0f};
        child->pivot = {0.5f, 1.0f};
        child->anchoredPosition = {child->anchoredPosition.x, -y};
        y += h + spacing;
    }
    // The loop adds a gap after the last row too, so one is taken off. Two rows of 100 with the
    // default 12s give 236 - 12 + 12 = 236.
    contentHeight_ = y - spacing + padding;
    Apply();
}

void ScrollList::ScrollBy(float dy) { ScrollTo(offset_ + dy); }

void ScrollList::ScrollTo(float offset) {
    offset_ = std::clamp(offset, 0.0f, MaxOffset());
    Apply();
}

// Relies on the row positions Layout set, where y is negative downwards. With padding 12, a view
// of 400 and offset 0, a row from 500 to 600 scrolls to 600 + 12 - 400 = 212.
void ScrollList::ScrollIntoView(const Node* row) {
    if (!row) return;
    float top = -row->anchoredPosition.y, bottom = top + row->Size().y;
    float view = node().Size().y;
    if (top < offset_) ScrollTo(top - padding);
    else if (bottom > offset_ + view) ScrollTo(bottom + padding - view);
}

void ScrollList::Apply() {
    Node* content = Content();
    if (!content) return;
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1.0f};
    content->sizeDelta = {0, contentHeight_};
    content->anchoredPosition = {0, offset_};
}

std::unique_ptr<Component> ScrollList::CloneComponent() const {
    auto c = std::make_unique<ScrollList>();
    c->spacing = spacing;
    c->padding = padding;
    c->wheelStep = wheelStep;
    return c;
}

}  // namespace tf
