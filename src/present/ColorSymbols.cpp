/*
 * Keeps the on/off choice for colour symbols in the preferences, paints one small sprite per
 * symbol and ties cells to the setting. Marking a cell gives it a ColorSymbol component, which
 * adds or removes the symbol child itself. Changing the setting writes the preference and then
 * raises an event, on which every subscribed component checks the preference again.
 */
#include "present/ColorSymbols.h"

#include "engine/Context.h"
#include "engine/scene/Node.h"
#include "present/ColorSymbol.h"
#include "present/GameArtKit.h"

namespace tf {

namespace {

using namespace art;

// A light disc with a dark glyph reads on every block colour, the yellow one included.
void PaintSymbol(Raster& r, int symbol) {
    const Color ink = Rgb(0x1E2230, 0.8f);
    const Vec2 c{32, 32};
    r.Fill(Shape::Circle(c, 30), kWhite.WithAlpha(0.78f));
    switch (symbol) {
        case 0:
            r.Fill(Shape::Capsule(c + Vec2{-15, -15}, c + Vec2{15, 15}, 6.5f), ink);
            r.Fill(Shape::Capsule(c + Vec2{-15, 15}, c + Vec2{15, -15}, 6.5f), ink);
            break;
        case 1:
            // With a circumradius of 24 the apex lies 24 above the centre but the base only 12
            // below, so the centre moves down 3 to look balanced on the disc.
            r.Fill(RegularPolygon(c + Vec2{0, 3}, 24, 3, -kPi / 2, 3.5f), ink);
            break;
        case 2:
            r.Fill(Shape::Circle(c, 19), ink);
            break;
        case 3:
            r.Fill(RegularPolygon(c, 24, 4, 0, 3), ink);
            break;
        case 4:
            r.Fill(Shape::RoundedRect(c.x - 17, c.y - 17, 34, 34, 4.5f), ink);
            break;
        case 5:
            r.Fill(RoundedStar(c + Vec2{0, 1.5f}, 25, 11, 5, 2.5f), ink);
            break;
        // Symbol 6 lands here, and so would any number without a case of its own.
        default: {
            const float s = 11.5f;
            Shape heart =
                Shape::Union({Shape::Circle(c + Vec2{-s * 0.95f, -s * 0.45f}, s),
                              Shape::Circle(c + Vec2{s * 0.95f, -s * 0.45f}, s),
                              RoundedPolygon({c + Vec2{-s * 1.85f, -s * 0.1f}, c + Vec2{s * 1.85f, -s * 0.1f},
                                              c + Vec2{0, s * 1.85f}},
                                             2.5f)});
            r.Fill(heart, ink);
            break;
        }
    }
}

}  // namespace

ColorSymbols& ColorSymbols::Instance() {
    return Context::Current().Get<ColorSymbols>();
}

bool ColorSymbols::On() {
    return Context::Current().prefs().GetInt(kKey, 0) != 0;
}

void ColorSymbols::Set(bool on) {
    // The preference is written before the event goes out, because listeners ignore the event's
    // value and read On() again.
    Context::Current().prefs().SetInt(kKey, on ? 1 : 0);
    OnChangedEvent.Raise(on);
}

std::string ColorSymbols::Sprite(int symbol) {
    return "color_symbol_" + std::to_string(symbol);
}

void ColorSymbols::Register(SpriteCatalog& catalog) {
    // The painter captures the number by value, since it runs after this loop has ended.
    for (int s = 0; s < kCount; ++s)
        catalog.Register(Fitted(Sprite(s), 64, 64, [s](Raster& r) { PaintSymbol(r, s); }));
}

void ColorSymbols::Mark(Node& cell, int symbol, Place place) {
    auto* mark = cell.GetComponent<ColorSymbol>();
    if (!mark) {
        // A cell that was never marked has nothing to clear, so an out-of-range symbol adds no
        // component. On a marked cell the same value goes through to Apply(), which destroys the
        // child.
        if (symbol < 0 || symbol >= kCount) return;
        mark = cell.AddComponent<ColorSymbol>();
    }
    // Both fields must be set before Apply(), which reads them to choose the sprite and its
    // position.
    mark->symbol = symbol;
    mark->place = place;
    mark->Apply();
}

bool ColorSymbols::IsSymbolNode(const Node& n) {
    return n.Name() == kNodeName;
}

}  // namespace tf
