#pragma once
#include <string>

#include "engine/render/SpriteCatalog.h"
#include "engine/util/Event.h"

namespace tf {

class Node;

// The colour-symbol setting (stored, off by default): while it is on, every coloured cell of the
// boards, trays and previews also carries a shape of its own, so that colours can be told apart
// without telling the hues apart. One per Context.
//
// Symbols are numbered like the block colours (red, green, blue, purple, yellow, orange, brown):
// a cross, a triangle, a dot, a diamond, a square, a star and a heart. A game maps its own colours
// onto these by hue, so one hue keeps one shape across the games.
class ColorSymbols {
  public:
    static constexpr const char* kKey = "ColorSymbols";
    static constexpr const char* kNodeName = "Symbol";
    static constexpr int kCount = 7;

    enum class Place { Centre, Corner };

    static ColorSymbols& Instance();
    static bool On();
    // Stores the choice and tells every marked cell.
    void Set(bool on);
    Event<bool> OnChangedEvent;

    static std::string Sprite(int symbol);
    static void Register(SpriteCatalog& catalog);

    // `cell` shows `symbol` while the setting is on; a symbol outside 0 .. kCount - 1 clears it.
    // The cell keeps following the setting until it is destroyed.
    static void Mark(Node& cell, int symbol, Place place = Place::Centre);
    // True when a node is a symbol drawn over a cell (cell code that counts children skips it).
    static bool IsSymbolNode(const Node& n);
};

}  // namespace tf
