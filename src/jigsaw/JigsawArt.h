#pragma once
#include <string>

namespace tf {
class SpriteCatalog;
}

namespace tf::jigsaw {

// The jigsaw's sprites, drawn by code: hex tiles per piece colour, slots, stones, outlines,
// shadows, highlights, the gift box's views, level buttons and world pictures.
void RegisterJigsawArt(SpriteCatalog& catalog);
// The tile sprite of a piece (its colour follows its id).
std::string TileSprite(int pieceId);
inline constexpr int kPieceColours = 10;

}  // namespace tf::jigsaw
