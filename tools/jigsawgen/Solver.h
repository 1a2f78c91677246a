#pragma once
#include <cstdint>
#include <vector>

#include "jigsaw/GameLevel.h"

namespace tf::jigsawgen {

// Exact cover of a level's slots by its pieces (translation only, each piece at most once; extras
// may stand in for required pieces, as in play).
class Solver {
  public:
    explicit Solver(const jigsaw::GameLevel& level);

    // Placements tried until the first cover when pieces are tried in `order`; capped.
    long long NodesToFirst(const std::vector<int>& order, bool* solved = nullptr) const;
    // Distinct covers, identical pieces counted as one, up to `cap`.
    int CountSolutions(int cap) const;
    std::vector<int> Identity() const;
    static constexpr long long kNodeCap = 20'000'000;

  private:
    bool First(uint64_t covered, uint64_t used, const std::vector<int>& order, long long& nodes) const;
    void Count(uint64_t covered, std::vector<int>& left, int cap, int& found) const;
    int slotCount_ = 0;
    uint64_t full_ = 0;
    // byCell_[piece][cell]: the placement masks of that piece that cover that cell.
    std::vector<std::vector<std::vector<uint64_t>>> byCell_;
    std::vector<int> typeOf_;       // piece -> shape type
    std::vector<int> typeCount_;    // type -> how many pieces
    std::vector<int> typeExample_;  // type -> its first piece
};

}  // namespace tf::jigsawgen
