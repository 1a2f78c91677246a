#pragma once
#include <string>

#include "engine/scene/Node.h"
#include "engine/util/Math.h"

namespace tf {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// A text label laid out in the node's rect.
class Text : public CloneableComponent {
public:
    Text() = default;
    explicit Text(std::string s, float size = 28) : text(std::move(s)), fontSize(size) {}

    std::string text;
    std::string font = "Fonts/Font_English";  // resource name; resolved to a font file by Resources
    float fontSize = 28;                      // canvas units
    Color color = Color::Hex("#2B2F3A");
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false;
    bool bold = false;
    // Shrink (down to minFontSize) so the text fits its rect.
    bool bestFit = false;
    float minFontSize = 14;
    // Digits drawn in one fixed advance so counting numbers do not jitter.
    bool monospaceDigits = false;
    float lineSpacing = 1.0f;
    // Optional soft shadow under the glyphs (alpha 0 = none).
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{0, -2};

    const std::string& GetText() const { return text; }
    void SetText(const std::string& s) { text = s; }
    std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Text>(*this); }
};

}  // namespace tf
