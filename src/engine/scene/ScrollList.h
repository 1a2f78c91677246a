#pragma once
#include "engine/scene/Node.h"

namespace tf {

class HitArea;

// A vertical list: its child "Content" holds the rows, stacked from the top with `spacing` between
// them, and moves inside this node's rect, which clips it. A drag (also one that starts on a row's
// button, once it moves more than a few units), the mouse wheel and ScrollBy move it.
class ScrollList : public CloneableComponent {
public:
    float spacing = 12;
    float padding = 12;      // above the first row and below the last
    float wheelStep = 90;    // canvas units per notch

    void Awake() override;
    Node* Content() const;
    // Stacks Content's active children and keeps the offset in range; call after adding rows.
    void Layout();
    void ScrollBy(float dy);
    void ScrollTo(float offset);
    // Scrolls as little as needed to show `row` (a child of Content) whole.
    void ScrollIntoView(const Node* row);
    float Offset() const { return offset_; }
    float MaxOffset() const;
    std::unique_ptr<Component> CloneComponent() const override;

private:
    void Apply();
    float contentHeight_ = 0;
    float offset_ = 0;  // how far the content is moved up
};

}  // namespace tf
