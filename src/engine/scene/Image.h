#pragma once
#include <string>

#include "engine/scene/Node.h"
#include "engine/util/Math.h"

namespace tf {

// Draws a sprite over the node's rect, multiplied by `color`.
class Image : public CloneableComponent {
public:
    enum class Type { Simple, Sliced, Tiled };
    enum class FillOrigin { Left, Right, Bottom, Top };

    Image() = default;
    explicit Image(std::string sprite, Color c = {}) : sprite(std::move(sprite)), color(c) {}

    std::string sprite;  // name in the sprite catalogue; empty draws a solid rect
    Color color;
    Type type = Type::Simple;
    bool preserveAspect = false;
    // Horizontal or vertical clip of the sprite, 1 = whole (progress bars).
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    // Sprite pixels per canvas unit for Tiled, relative to the sprite's natural size.
    float tileScale = 1;

    const std::string& SpriteName() const { return sprite; }
    void SetSprite(const std::string& name) { sprite = name; }
    std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Image>(*this); }
};

}  // namespace tf
