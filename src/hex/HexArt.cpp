/*
 * Draws the hex board's sprites from geometric shapes and registers them in the catalog under
 * fixed names. The cell painters all start from one hexagon outline in one frame, so filled,
 * broken, empty and coin cells line up when one replaces another. Register takes its names from
 * the art kit's colours while ImageList builds them from BlockColorName, so the two spellings must
 * agree once lower-cased or a table entry will name a sprite that was not registered.
 */
#include "hex/HexArt.h"

#include <cctype>

#include "engine/render/SpriteCatalog.h"
#include "present/GameArtKit.h"

namespace tf {

namespace {

using art::Shape;

constexpr float kInset = 1.6f;
constexpr float kDepth = 4.0f;

// The centre is (26, 30) and the radius 30 - 1.6 = 28.4. Starting at minus 90 degrees puts corners
// on the vertical axis, which makes the hexagon pointy-topped.
Shape HexCell() {
    return art::RegularPolygon({HexArt::kWidth / 2, HexArt::kHeight / 2}, HexArt::kHeight / 2 - kInset, 6,
                               -art::kPi / 2, 5.0f);
}

// Joins neighbouring points with capsules, so four points give three segments whose round ends
// overlap at the bends.
Shape Crack(std::initializer_list<Vec2> points, float radius) {
    std::vector<Vec2> p(points);
    std::vector<Shape> parts;
    for (size_t i = 1; i < p.size(); ++i) parts.push_back(Shape::Capsule(p[i - 1], p[i], radius));
    return Shape::Union(std::move(parts));
}

// Cracks from just off the centre out to three edges, cut clean through with shaded lips.
void PaintHexCracks(Raster& r, const Shape& body, Color color) {
    Shape cracks = Shape::Union({Crack({{28, 27}, {24, 19}, {27, 11}, {22, 2}}, 1.0f),
                                 Crack({{28, 27}, {36, 32}, {41, 40}, {50, 43}}, 1.0f),
                                 Crack({{28, 27}, {23, 36}, {18, 44}, {13, 55}}, 1.0f)});
    // Both lips are clipped to the body so no shading spills outside the hexagon. The erase comes
    // last and is narrower, radius 0.8 against 2.6 and 1.6, so it cuts through the paint and still
    // leaves the lips visible.
    r.Fill(Shape::Intersect(cracks.Grown(1.6f), body), art::Shade(color, -0.3f).WithAlpha(0.55f));
    r.Fill(Shape::Intersect(cracks.Grown(0.6f).Moved({0.9f, 1.1f}), body),
           art::Shade(color, 0.35f).WithAlpha(0.7f));
    r.Erase(cracks.Grown(-0.2f));
}

void PaintEmpty(Raster& r) {
    Shape cell = HexCell();
    r.Fill(cell, art::kWhite);
    // A faint inner shadow along the top: once tinted the slot reads as sunk into the board.
    r.Fill(Shape::Subtract(cell, cell.Moved({0, 2.5f})), art::Rgb(0xE4E7EC));
}

void PaintCoinCell(Raster& r) {
    art::Bevel(r, HexCell(), art::Rgb(0xFFF3D6), kDepth);
    art::Place p(r, HexArt::kWidth / 2 - 20.8f, HexArt::kHeight / 2 - 22.0f, 0.8f);
    art::PaintCoin(r);
}

// A rounded hexagon behind the board, wide enough for the middle row's nine cells.
void PaintBoardPanel(Raster& r) {
    // The corners are symmetric about (350, 320), the middle of the 700 by 640 frame given in
    // Register, so both must change together.
    Shape panel = art::RoundedPolygon({{170, 8}, {530, 8}, {692, 320}, {530, 632}, {170, 632}, {8, 320}}, 36);
    r.Shadow(panel, {0, 4}, 6, art::Rgb(0x1B2233, 0.12f));
    r.Fill(panel, art::kWhite);
}

std::string Lower(const char* name) {
    std::string s = name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void HexArt::Register(SpriteCatalog& catalog) {
    for (const art::NamedColour& nc : art::BlockColours()) {
        const Color c = nc.color;
        const std::string name = std::string("hexcell_") + nc.name;
        catalog.Register(
            art::Fitted(name, kWidth, kHeight, [c](Raster& r) { art::Bevel(r, HexCell(), c, kDepth); }));
        // The cracks go on after the bevel because they erase it. The colour is captured by value,
        // so the painter does not depend on the loop variable.
        catalog.Register(art::Fitted(name + "_broken", kWidth, kHeight, [c](Raster& r) {
            art::Bevel(r, HexCell(), c, kDepth);
            PaintHexCracks(r, HexCell(), c);
        }));
    }
    catalog.Register(art::Fitted(kEmpty, kWidth, kHeight, PaintEmpty));
    catalog.Register(art::Fitted(kBoardPanel, 700, 640, PaintBoardPanel));
    catalog.Register(art::Fitted(kCoin, kWidth, kHeight, PaintCoinCell));
}

std::vector<BlockImageDetails> HexArt::ImageList() {
    std::vector<BlockImageDetails> list;
    for (BlockColorName c :
         {BlockColorName::RED, BlockColorName::GREEN, BlockColorName::BLUE, BlockColorName::PURPLE,
          BlockColorName::YELLOW, BlockColorName::ORANGE, BlockColorName::BROWN}) {
        const std::string name = std::string("hexcell_") + Lower(BlockColorNameText(c));
        list.push_back({c, name, name + "_broken"});
    }
    return list;
}

}  // namespace tf
