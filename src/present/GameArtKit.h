#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Raster.h"
#include "engine/render/SpriteCatalog.h"

// Shared pieces of the game's procedural art: palette, shape helpers and the painters that more
// than one sprite uses (a block appears on the board, in the skin preview and in mode pictures).
namespace tf::art {

using Shape = Raster::Shape;
using Paint = Raster::Paint;

constexpr float kPi = 3.14159265358979f;

constexpr Color Rgb(uint32_t hex, float alpha = 1) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

inline constexpr Color kRed = Rgb(0xEF5A5A);
inline constexpr Color kGreen = Rgb(0x4CC38A);
inline constexpr Color kBlue = Rgb(0x3FA9F5);
inline constexpr Color kPurple = Rgb(0x8E6CEF);
inline constexpr Color kYellow = Rgb(0xF6C445);
inline constexpr Color kOrange = Rgb(0xF58D42);
inline constexpr Color kBrown = Rgb(0xB9845A);
inline constexpr Color kGold = Rgb(0xF5B82E);
inline constexpr Color kDanger = Rgb(0xE5484D);
inline constexpr Color kInk = Rgb(0x2B2F3A);
inline constexpr Color kAccent = Rgb(0x3B82F6);
inline constexpr Color kWhite = Rgb(0xFFFFFF);

struct NamedColour {
    const char* name;
    Color color;
};
// The seven block colours, in the order the falling skin numbers them.
const std::vector<NamedColour>& BlockColours();
// The five star-pop colours.
const std::vector<NamedColour>& StarColours();

// Positive amounts lighten towards white, negative darken towards black.
Color Shade(Color c, float amount);
// Brightens or darkens by scaling the channels: unlike mixing in white, the hue stays vivid.
Color Scaled(Color c, float k);
Vec2 Polar(Vec2 centre, float radius, float angle);
Shape Poly(std::vector<Vec2> points);
// A polygon with its corners rounded by `radius` while its edges stay where they are.
Shape RoundedPolygon(std::vector<Vec2> points, float radius);
Shape RegularPolygon(Vec2 centre, float circumradius, int sides, float rotation, float rounding = 0);
Shape RoundedStar(Vec2 centre, float outer, float inner, int points, float rounding);
// An arrow head: a rounded triangle with its tip at `tip`, pointing along `angle`.
Shape ArrowHead(Vec2 tip, float angle, float length, float width, float rounding);

// Draws the enclosed painters into a sub-frame: local (0, 0) lands at (x, y) of the current
// frame, scaled and rotated about the local `pivot`.
class Place {
  public:
    Place(Raster& r, float x, float y, float scale, float rotation = 0, Vec2 pivot = {});
    ~Place();
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

  private:
    Raster& raster_;
    Raster::Transform saved_;
};

// The house depth look: a darker bottom edge, a face with a soft vertical gradient and a light
// rim along the top. `depth` is the height of the bottom edge in the shape's units.
void Bevel(Raster& r, const Shape& shape, Color color, float depth);

// Painters in their natural frames (units given per painter).
void PaintBlock(Raster& r, Color color);                    // 52 x 52
void PaintBrokenBlock(Raster& r, Color color);              // 52 x 52
void PaintHex(Raster& r, Color color, bool broken);         // 60 x 52
void PaintStarTile(Raster& r, Color color, bool selected);  // 64 x 64
void PaintCoin(Raster& r);                                  // 52 x 52
void PaintDynamite(Raster& r);                              // 52 x 52
void PaintDynamiteStick(Raster& r);                         // 52 x 52, the stick and fuse alone
Shape HexShape(Vec2 centre, float apothem, float rounding);

// Sprites drawn in a w x h frame stretched over whatever pixel size is asked for.
SpriteDef Fitted(std::string name, float w, float h, std::function<void(Raster&)> paint);
// Nine-slice sprites keep their corners round at any pixel size: the frame is scaled uniformly and
// the painter gets the frame's size in units, which follows the requested aspect.
SpriteDef Sliced(std::string name, float w, float h, float border,
                 std::function<void(Raster&, float w, float h)> paint);

void RegisterBlocks(SpriteCatalog& catalog);
void RegisterInterface(SpriteCatalog& catalog);
void RegisterIcons(SpriteCatalog& catalog);
void RegisterPictures(SpriteCatalog& catalog);
void RegisterThemes(SpriteCatalog& catalog);

}  // namespace tf::art
