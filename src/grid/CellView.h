#pragma once
#include <string>

#include "engine/util/Math.h"

namespace tf {

// The presentation of one board cell as the rules see it: a sprite, a tint and at most one counter
// label (the bomb or coin count). Scene nodes implement it on screen, fakes in tests.
class CellView {
  public:
    virtual ~CellView() = default;
    virtual void SetSprite(const std::string& sprite) = 0;
    virtual std::string SpriteName() const = 0;
    virtual void SetTint(Color tint) = 0;
    virtual Color Tint() const = 0;
    // Attaches a fresh counter label showing `text`, replacing one already there.
    virtual void AttachLabel(const std::string& text) = 0;
    // Changes the text of the attached label; nothing without one.
    virtual void SetLabelText(const std::string& text) = 0;
    virtual void RemoveLabel() = 0;
    // To the rules, a cell with a label is a bomb or coin cell.
    virtual bool HasLabel() const = 0;
};

}  // namespace tf
