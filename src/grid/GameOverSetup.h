#pragma once

namespace tf {

class Context;

// Registers the grid results screen's type with the layout loader, hands the game controller its
// score seam, and gives the revive offer the square board's undo and the coin cells the fly-in.
void RegisterGridResults(Context& ctx);

}  // namespace tf
