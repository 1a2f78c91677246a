#pragma once

namespace tf {

class Context;

// Registers the square-grid screens' layout component types ("GamePlay", "BoardCells",
// "SelectBrixelModelPopup") and fills the hooks the core and the shell call into the grid game
// with (the timer restart of a game over, the tray reset of the pause and results screens).
void RegisterGrid(Context& ctx);

}  // namespace tf
