#pragma once
#include <algorithm>
#include <vector>

namespace tf {

// A cell offset inside a brick, or a board cell: x to the right, y up from the bottom row.
struct BrickCell {
    int x = 0, y = 0;
    constexpr bool operator==(const BrickCell&) const = default;
};

// One brick of the slide board as the rules see it: its leftmost cell, its shape and its cells.
// Views and routines refer to a brick by `id`, which stays the same while the brick lives.
struct BrickData {
    int id = 0;
    int x = 0, y = 0;
    int brickType = 0;
    // Shape order, leftmost first.
    std::vector<BrickCell> parts;
    BrickCell botLeft, topRight;
    bool falling = false;

    int Width() const { return brickType + 1; }
    int Row() const { return y + botLeft.y; }

    // Smallest and largest part offsets; run whenever parts change.
    void UpdateCorner() {
        if (parts.empty()) {
            botLeft = topRight = {};
            return;
        }
        botLeft = topRight = parts.front();
        for (const BrickCell& p : parts) {
            botLeft = {std::min(botLeft.x, p.x), std::min(botLeft.y, p.y)};
            topRight = {std::max(topRight.x, p.x), std::max(topRight.y, p.y)};
        }
    }
    bool HasPart(BrickCell offset) const {
        return std::find(parts.begin(), parts.end(), offset) != parts.end();
    }
};

}  // namespace tf
