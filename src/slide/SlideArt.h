#pragma once
#include <string>
#include <vector>

namespace tf {

class SpriteCatalog;

// The slide game's sprites, drawn by code: brick pictures per width, the cell frame, the outline
// corners, the board's empty slots and the end panel's pictures.
namespace slideart {

constexpr float kCornerRadius = 10;
// "slide_corner_outer_" + one of these.
constexpr const char* kCorners[] = {"tl", "tr", "bl", "br"};

// The picture list for a brick of `width` cells (1 .. 5).
const std::vector<std::string>& Pictures(int width);

// The colour symbol of a brick picture (the block colour it is painted in); -1 for any other sprite.
int PictureSymbol(const std::string& picture);

void Register(SpriteCatalog& catalog);

}  // namespace slideart
}  // namespace tf
