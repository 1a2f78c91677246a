/*
 * Searches for exact covers of a level's non-fixed cells, with placements held as 64-bit masks,
 * one bit per cell. The constructor lists each piece's placements under the cells they cover and
 * groups pieces of one shape. Both searches then branch only on the lowest uncovered cell, so a
 * step reads just the masks filed under it. One stops at its first cover and counts the placements
 * tried, the other counts covers by shape.
 */
#include "Solver.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "jigsaw/TileRegion.h"

namespace tf::jigsawgen {

using jigsaw::HexPos;
using jigsaw::Piece;
using jigsaw::TileRegion;

Solver::Solver(const jigsaw::GameLevel& level) {
    std::map<HexPos, int> index;
    for (auto& c : level.cells)
        if (!c.fixed) index[c.position] = slotCount_++;
    // Shifting a 64-bit value by 64 is undefined, so 64 slots take the all-ones branch; 5 slots
    // give 0b11111.
    full_ = slotCount_ >= 64 ? ~0ULL : ((1ULL << slotCount_) - 1);
    std::vector<Piece> pieces;
    for (size_t i = 0; i < level.pieceDefs.size(); ++i)
        pieces.push_back(Piece::FromDef(static_cast<int>(i), level.pieceDefs[i]));
    byCell_.assign(pieces.size(), std::vector<std::vector<uint64_t>>(static_cast<size_t>(slotCount_)));
    std::vector<std::vector<uint64_t>> masks(pieces.size());
    for (size_t p = 0; p < pieces.size(); ++p) {
        for (auto& [anchor, i] : index) {
            uint64_t mask = 0;
            bool fits = true;
            for (HexPos c : TileRegion::GetMatchPositions(anchor, pieces[p])) {
                auto it = index.find(c);
                if (it == index.end()) {
                    fits = false;
                    break;
                }
                mask |= 1ULL << it->second;
            }
            if (!fits) continue;
            masks[p].push_back(mask);
            // The mask is filed under every cell it covers: 0b0110 is listed for cells 1 and 2.
            for (int b = 0; b < slotCount_; ++b)
                if (mask >> b & 1) byCell_[p][static_cast<size_t>(b)].push_back(mask);
        }
        // Sorted so that two pieces with the same set of masks compare equal whatever anchor order
        // produced them.
        std::sort(masks[p].begin(), masks[p].end());
    }
    // Pieces with the same placements everywhere are the same shape.
    typeOf_.assign(pieces.size(), -1);
    for (size_t p = 0; p < pieces.size(); ++p) {
        for (size_t q = 0; q < p && typeOf_[p] < 0; ++q)
            if (pieces[q].TileCount() == pieces[p].TileCount() && masks[q] == masks[p] && !masks[p].empty())
                typeOf_[p] = typeOf_[q];
        if (typeOf_[p] < 0) {
            typeOf_[p] = static_cast<int>(typeCount_.size());
            typeCount_.push_back(0);
            typeExample_.push_back(static_cast<int>(p));
        }
        ++typeCount_[static_cast<size_t>(typeOf_[p])];
    }
}

std::vector<int> Solver::Identity() const {
    std::vector<int> order(byCell_.size());
    std::iota(order.begin(), order.end(), 0);
    return order;
}

bool Solver::First(uint64_t covered, uint64_t used, const std::vector<int>& order, long long& nodes) const {
    if (covered == full_) return true;
    // Past the cap no position is expanded further, but a placement that completes the cover still
    // succeeds, because that test comes first.
    if (nodes > kNodeCap) return false;
    // Some bit is still clear here, so the count is defined: covered 0b1011 gives cell 2.
    int cell = __builtin_ctzll(~covered);
    for (int p : order) {
        if (used >> p & 1) continue;
        for (uint64_t m : byCell_[static_cast<size_t>(p)][static_cast<size_t>(cell)]) {
            if (m & covered) continue;
            ++nodes;
            if (First(covered | m, used | (1ULL << p), order, nodes)) return true;
        }
    }
    return false;
}

long long Solver::NodesToFirst(const std::vector<int>& order, bool* solved) const {
    long long nodes = 0;
    bool ok = First(0, 0, order, nodes);
    if (solved) *solved = ok;
    return nodes;
}

void Solver::Count(uint64_t covered, std::vector<int>& left, int cap, int& found) const {
    if (found >= cap) return;
    if (covered == full_) {
        ++found;
        return;
    }
    int cell = __builtin_ctzll(~covered);
    for (size_t t = 0; t < left.size(); ++t) {
        if (left[t] == 0) continue;
        // Takes one piece of the type and returns it after the loop. Trying each type once, not
        // each piece, keeps swaps of identical pieces from counting as new covers.
        --left[t];
        for (uint64_t m : byCell_[static_cast<size_t>(typeExample_[t])][static_cast<size_t>(cell)])
            if (!(m & covered)) Count(covered | m, left, cap, found);
        ++left[t];
    }
}

int Solver::CountSolutions(int cap) const {
    std::vector<int> left = typeCount_;
    int found = 0;
    Count(0, left, cap, found);
    return found;
}

}  // namespace tf::jigsawgen
