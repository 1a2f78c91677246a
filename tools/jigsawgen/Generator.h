#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Random.h"
#include "jigsaw/GameLevel.h"

namespace tf::jigsawgen {

inline constexpr uint64_t kSeed = 20261225;
inline constexpr int kWorlds = 4;
inline constexpr int kLevels = 60;
inline constexpr int kColumns = 9, kRows = 7;           // the board
inline constexpr int kTrayColumns = 21, kTrayRows = 7;  // the tray, in full-size cells
inline constexpr int kSolutionCap = 1000;
inline constexpr int kOrders = 16;

// What a level of a world is asked to have, ramped from level 1 to level 60.
struct Params {
    int slots = 0, pieces = 0, fixed = 0, extras = 0;
    bool lookAlike = false;
    int maxSolutions = kSolutionCap;
};
Params ParamsFor(int world, int level);

struct LevelStats {
    int slots = 0, pieces = 0, fixed = 0, extras = 0;
    std::vector<int> sizes;  // required pieces, level order
    int solutions = 0;
    long long difficulty = 0;  // median solver nodes to a first cover over 16 orders
    long long maxNodes = 0;
};

// Measures a level: its counts, its covers and its difficulty (orders drawn from `world`/`level`).
LevelStats Measure(const jigsaw::GameLevel& level, int world, int level_);
// The rules a single level must keep; empty when it keeps them all.
std::vector<std::string> CheckLevel(const jigsaw::GameLevel& level, const Params& params,
                                    const LevelStats& stats);
// The rules across a world's levels and between worlds.
std::vector<std::string> CheckRamp(const std::vector<std::vector<LevelStats>>& worlds);

// Builds every level from the seed, one world after another.
class Generator {
  public:
    explicit Generator(uint64_t seed) : seed_(seed) {}
    // levels[w][l] for world w + 1, level l + 1.
    void Run();
    std::vector<std::vector<jigsaw::GameLevel>> levels;
    std::vector<std::vector<LevelStats>> stats;
    int attempts = 0;

  private:
    std::optional<jigsaw::GameLevel> Candidate(const Params& params, Random& random);
    uint64_t seed_;
};

}  // namespace tf::jigsawgen
