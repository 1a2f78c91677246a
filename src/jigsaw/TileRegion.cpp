/*
 * Holds a level's board: which slots are covered, where each piece lies and which ghosts are
 * shown. Load builds it; then CheckMatch finds the cells for a piece held over the board,
 * PlaceOnBoard takes them and ClearCovers frees them. GetMatchPositions keeps the tile order with
 * the centre first, so the first board cell is enough to save a piece and to tell where it lies.
 * The same function decides which pieces are interchangeable, and the hints rest on that.
 */
#include "jigsaw/TileRegion.h"

#include <algorithm>
#include <limits>

namespace tf::jigsaw {

std::string TileRegion::Load(const GameLevel& level, const LevelPrefs& saved) {
    slots.clear();
    stones.clear();
    hintPieces.clear();
    for (auto& c : level.cells) {
        Tile t;
        t.position = c.position;
        t.type = c.fixed ? Tile::Type::Stone : Tile::Type::Normal;
        if (c.fixed)
            stones.push_back(t);
        else
            slots[c.position] = t;
    }
    auto reset = [&] {
        pieces.clear();
        for (auto& [pos, slot] : slots) slot.hasCover = false;
        // A piece's id is its index here; the other methods rely on it when they look up
        // pieces[id].
        for (size_t i = 0; i < level.pieceDefs.size(); ++i)
            pieces.push_back(Piece::FromDef(static_cast<int>(i), level.pieceDefs[i]));
    };
    reset();
    std::string reason = PlaceSaved(saved);
    if (!reason.empty()) {
        // PlaceSaved may have placed some pieces before it met the bad entry, so all of them start
        // over.
        reset();
        levelPrefs = {};
    } else {
        levelPrefs = saved;
    }
    return reason;
}

std::string TileRegion::PlaceSaved(const LevelPrefs& saved) {
    for (auto& pp : saved.piecesPrefs) {
        if (pp.id < 0 || pp.id >= static_cast<int>(pieces.size()))
            return "piece " + std::to_string(pp.id) + " is not in the level";
        auto at = ParsePair(pp.boardPosition);
        if (!at) return "bad position '" + pp.boardPosition + "'";
        Piece& piece = pieces[static_cast<size_t>(pp.id)];
        if (piece.OnBoard()) return "piece " + std::to_string(pp.id) + " saved twice";
        auto cells = GetMatchPositions(*at, piece);
        // Earlier entries are already on the board, so an overlap with one of them shows up as a
        // covered slot.
        for (HexPos c : cells) {
            auto slot = slots.find(c);
            if (slot == slots.end())
                return "piece " + std::to_string(pp.id) + " covers " + FormatPair(c) + ", no slot";
            if (slot->second.hasCover) return "two pieces on slot " + FormatPair(c);
        }
        PlaceOnBoard(piece, cells);
    }
    return "";
}

// Moves the tiles by their offsets from the centre and corrects the row where the stagger of the
// hex columns differs. With centre (2,2), anchor (3,2) and offset (1,0), the parity changes and
// the anchor is odd, so s is 1 and the tile lands on (4,3). On anchor (4,2) the parity stays and
// it lands on (5,2).
std::vector<HexPos> TileRegion::GetMatchPositions(HexPos anchor, const Piece& piece) {
    std::vector<HexPos> out;
    out.reserve(piece.tilePositions.size());
    bool shift = IsOdd(anchor.x - piece.center.x);
    int s = IsOdd(anchor.x) ? 1 : -1;
    for (HexPos d : piece.tilePositions) {
        int dy = d.y;
        // Every odd column offset changes parity with the move, whichever side it lies on.
        if (shift && IsOdd(d.x)) dy += s;
        out.push_back({anchor.x + d.x, anchor.y + dy});
    }
    return out;
}

// Picks the free slot nearest to `centre` and tries the piece there, without going on to the next
// nearest if it does not fit. The matches are emptied first, so a failure leaves none for OnDrop.
bool TileRegion::CheckMatch(Piece& piece, Vec2 centre, float boardScale) {
    piece.matches.clear();
    const Tile* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (auto& [pos, slot] : slots) {
        if (slot.hasCover) continue;
        float d = (TilePosition(pos) - centre).Length();
        if (d < best) best = d, nearest = &slot;
    }
    // The limit applies to the scaled distance: at boardScale 1 it must be under 40, at 0.5 under
    // 80.
    if (!nearest || best * boardScale / 100.0f >= 0.4f) return false;
    auto cells = GetMatchPositions(nearest->position, piece);
    for (HexPos c : cells) {
        auto it = slots.find(c);
        if (it == slots.end() || it->second.hasCover) return false;
    }
    piece.matches = std::move(cells);
    return true;
}

// Frees slots for a piece that is OnBoard, so callers change the status afterwards. Slots that
// OnDrop took for a piece still in flight stay marked here.
void TileRegion::ClearCovers(Piece& piece) {
    if (piece.OnBoard())
        for (HexPos c : piece.boardPositions)
            if (auto it = slots.find(c); it != slots.end()) it->second.hasCover = false;
    piece.boardPositions.clear();
}

void TileRegion::PlaceOnBoard(Piece& piece, const std::vector<HexPos>& cells) {
    piece.status = Piece::Status::OnBoard;
    piece.boardPositions = cells;
    piece.matches.clear();
    for (HexPos c : cells)
        if (auto it = slots.find(c); it != slots.end()) it->second.hasCover = true;
}

void TileRegion::MoveToBottom(Piece& piece) {
    ClearCovers(piece);
    piece.matches.clear();
    piece.status = Piece::Status::OnBottom;
}

bool TileRegion::AllCovered() const {
    return std::all_of(slots.begin(), slots.end(), [](auto& kv) { return kv.second.hasCover; });
}

bool TileRegion::CheckGameComplete() {
    if (!AllCovered()) return false;
    SavePrefs();
    hintPieces.clear();
    return true;
}

LevelPrefs TileRegion::SavePrefs() {
    levelPrefs.piecesPrefs.clear();
    // Pieces being dragged or in flight are left out of the saved placement.
    for (auto& p : pieces)
        if (p.OnBoard() && !p.boardPositions.empty())
            levelPrefs.piecesPrefs.push_back({p.id, FormatPair(p.boardPositions.front())});
    return levelPrefs;
}

int TileRegion::TilesOnBoard() const {
    int n = 0;
    for (auto& p : pieces)
        if (p.OnBoard()) n += static_cast<int>(p.TileCount());
    return n;
}

// Cells that are no slot are passed over, so true does not by itself mean that a piece fits there.
bool TileRegion::IsFree(const std::vector<HexPos>& cells) const {
    for (HexPos c : cells)
        if (auto it = slots.find(c); it != slots.end() && it->second.hasCover) return false;
    return true;
}

// Gives the pieces that cover the same cells as `index` when put on its centre, with `index`
// itself first. Sorting makes the tile order irrelevant, but an equal shape with another centre
// tile does not count.
std::vector<int> TileRegion::FindSamePieces(int index) const {
    const Piece& p = pieces[static_cast<size_t>(index)];
    std::vector<HexPos> target = p.defaultPositions;
    std::sort(target.begin(), target.end());
    std::vector<int> same{index};
    for (auto& other : pieces) {
        if (other.id == index || other.TileCount() != p.TileCount()) continue;
        auto cells = GetMatchPositions(p.center, other);
        std::sort(cells.begin(), cells.end());
        if (cells == target) same.push_back(other.id);
    }
    return same;
}

bool TileRegion::HasGhost(int id) const {
    return std::any_of(hintPieces.begin(), hintPieces.end(), [&](const Ghost& g) { return g.id == id; });
}

// An identical piece already lies exactly on q's place, or a ghost shows it already.
bool TileRegion::PlaceTakenBySame(int q) const {
    const Piece& target = pieces[static_cast<size_t>(q)];
    for (const Ghost& g : hintPieces)
        if (g.center == target.center) return true;
    for (int s : FindSamePieces(q)) {
        const Piece& other = pieces[static_cast<size_t>(s)];
        if (other.OnBoard() && other.boardPositions.front() == target.center) return true;
    }
    return false;
}

// The ghost carries the id of the piece that needs the hint but the cells of a free place, which
// may be a twin's. If pieces 2 and 5 are alike and 5 lies on 2's place, the hint for 2 shows 5's
// place.
bool TileRegion::ShowGhostFor(int index) {
    for (int q : FindSamePieces(index)) {
        const Piece& cand = pieces[static_cast<size_t>(q)];
        if (cand.isExtra || PlaceTakenBySame(q)) continue;
        hintPieces.push_back({index, cand.center, cand.defaultPositions});
        return true;
    }
    return false;
}

// Pieces lying in a wrong place come first, then those not on the board; one that has a ghost is
// skipped. False means no ghost was added, and MainController then charges nothing.
bool TileRegion::ShowHint() {
    for (auto& p : pieces) {
        if (p.isExtra || HasGhost(p.id) || !p.OnBoard()) continue;
        bool right = false;
        // A twin's place is as right as the piece's own.
        for (int s : FindSamePieces(p.id))
            if (pieces[static_cast<size_t>(s)].center == p.boardPositions.front()) right = true;
        if (!right && ShowGhostFor(p.id)) return true;
    }
    for (auto& p : pieces) {
        if (p.isExtra || HasGhost(p.id) || p.OnBoard()) continue;
        if (ShowGhostFor(p.id)) return true;
    }
    return false;
}

}  // namespace tf::jigsaw
