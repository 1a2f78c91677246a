#pragma once
#include "engine/scene/Node.h"
#include "slide/BrickData.h"

namespace tf {

class Image;

// One cell of a brick on screen: its offset in the brick, a highlight laid over the brick's picture
// (lit while the brick is picked with the keys) and the cell's outline.
class BrickPart : public Component {
  public:
    BrickCell pos;
    Image* image = nullptr;
    Image* frame = nullptr;

    // Builds the part's pieces under its node, placed at (60 px, 60 py) in the brick.
    void Build(BrickCell offset);
    void SetHighlighted(bool on);
};

}  // namespace tf
