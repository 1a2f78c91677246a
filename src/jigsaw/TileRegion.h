#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/util/Math.h"
#include "jigsaw/GameLevel.h"
#include "jigsaw/LevelPrefs.h"
#include "jigsaw/Piece.h"
#include "jigsaw/Tile.h"

namespace tf::jigsaw {

// A hint's ghost: where a piece of the ghost's shape belongs.
struct Ghost {
    int id = 0;  // the piece the hint was shown for
    HexPos center;
    std::vector<HexPos> cells;
};

// The board of one level in the rules: slots, stones, pieces, ghosts and the saved placement.
class TileRegion {
  public:
    std::map<HexPos, Tile> slots;
    std::vector<Tile> stones;
    std::vector<Piece> pieces;
    std::vector<Ghost> hintPieces;
    LevelPrefs levelPrefs;

    // Builds the board and pieces; saved pieces go on the board. A placement that no longer fits
    // is dropped whole (every piece starts in the tray) and the reason is returned; "" otherwise.
    std::string Load(const GameLevel& level, const LevelPrefs& saved);

    // The cells `piece` covers with its centre on `anchor`.
    static std::vector<HexPos> GetMatchPositions(HexPos anchor, const Piece& piece);
    // `centre` is the centre tile's position in the board's own units (TilePosition space); the
    // board is drawn at `boardScale`, so 0.4 world units are 40 / boardScale of those units.
    bool CheckMatch(Piece& piece, Vec2 centre, float boardScale);
    // Sets every slot under the piece free.
    void ClearCovers(Piece& piece);
    // The piece arrived on `cells` (its matches): covers them.
    void PlaceOnBoard(Piece& piece, const std::vector<HexPos>& cells);
    // Back to the tray (replay, a drop that did not fit).
    void MoveToBottom(Piece& piece);
    bool AllCovered() const;
    // When every slot is covered: stores the placement in `levelPrefs` and returns true.
    bool CheckGameComplete();
    // Shows one ghost (appended to `hintPieces`); false when there is nothing to show.
    bool ShowHint();
    // `piece` first, then every other piece whose shape at its centre covers its solution cells.
    std::vector<int> FindSamePieces(int piece) const;
    LevelPrefs SavePrefs();
    int TilesOnBoard() const;
    // True when a piece lies on any of the cells.
    bool IsFree(const std::vector<HexPos>& cells) const;

  private:
    std::string PlaceSaved(const LevelPrefs& saved);
    bool HasGhost(int id) const;
    bool ShowGhostFor(int piece);
    bool PlaceTakenBySame(int q) const;
};

}  // namespace tf::jigsaw
