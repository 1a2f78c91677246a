#pragma once
#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Math.h"

namespace tf::jigsaw {

// A cell of the hex board: x is the column, y the row; odd columns sit half a row higher.
struct HexPos {
    int x = 0, y = 0;
    friend bool operator==(const HexPos&, const HexPos&) = default;
    friend auto operator<=>(const HexPos&, const HexPos&) = default;
};

inline constexpr float kTileWidth = 84.0f;
inline constexpr float kTileHeight = 72.744f;
inline constexpr float kTileEdge = 42.0f;

inline bool IsOdd(int v) {
    return (v % 2) != 0;
}

// The cell's drawing position in its container (canvas units, y up) at scale 1.
inline Vec2 TilePosition(HexPos p) {
    float x = (1.5f * static_cast<float>(p.x) + 1.0f) * kTileEdge;
    float y = (static_cast<float>(p.y) + (IsOdd(p.x) ? 1.0f : 0.5f)) * kTileHeight;
    return {x, y};
}

// The six cells that share an edge with `p`.
inline std::array<HexPos, 6> Neighbours(HexPos p) {
    int up = IsOdd(p.x) ? 0 : -1;  // the row offset of the lower side neighbour
    return {HexPos{p.x, p.y - 1},          HexPos{p.x, p.y + 1},      HexPos{p.x - 1, p.y + up},
            HexPos{p.x - 1, p.y + up + 1}, HexPos{p.x + 1, p.y + up}, HexPos{p.x + 1, p.y + up + 1}};
}

inline bool AreNeighbours(HexPos a, HexPos b) {
    for (HexPos n : Neighbours(a))
        if (n == b) return true;
    return false;
}

// "x,y" with two non-negative decimal integers, nothing else.
std::optional<HexPos> ParsePair(std::string_view text);
std::string FormatPair(HexPos p);
// Splits on one separator, keeping empty parts.
std::vector<std::string> SplitText(std::string_view text, char separator);

}  // namespace tf::jigsaw
