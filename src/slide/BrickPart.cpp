#include "slide/BrickPart.h"

#include "engine/scene/Image.h"
#include "slide/SlideBoard.h"

namespace tf {

void BrickPart::Build(BrickCell offset) {
    pos = offset;
    const float size = SlideBoard::BRICK_SIZE;
    Node& n = node();
    n.anchorMin = n.anchorMax = {0, 0};
    n.pivot = {0, 0};
    n.sizeDelta = {size, size};
    n.anchoredPosition = {size * static_cast<float>(offset.x), size * static_cast<float>(offset.y)};
    image = n.AddComponent<Image>("slide_slot", Color(1, 1, 1, 0));
    Node* outline = n.CreateChild("Frame");
    outline->StretchToParent();
    frame = outline->AddComponent<Image>("slide_frame");
}

void BrickPart::SetHighlighted(bool on) {
    // A picked brick is lit from inside, so it reads at a glance among its neighbours.
    if (image) image->color = on ? Color(1, 1, 1, 0.38f) : Color(1, 1, 1, 0);
}

}  // namespace tf
