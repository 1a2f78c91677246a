/*
 * Turns a level's piece definition into a Piece with its first cell as the centre, so def.cells
 * must not be empty.
 */
#include "jigsaw/Piece.h"

namespace tf::jigsaw {

Piece Piece::FromDef(int id, const PieceDef& def) {
    Piece p;
    p.id = id;
    p.center = def.cells.front();
    p.defaultPositions = def.cells;
    for (HexPos c : def.cells) p.tilePositions.push_back({c.x - p.center.x, c.y - p.center.y});
    p.bottomPosition = def.home;
    p.isExtra = def.isExtra;
    return p;
}

}  // namespace tf::jigsaw
