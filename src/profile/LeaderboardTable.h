#pragma once
#include <array>
#include <string>

#include "core/GameMode.h"

namespace tf {

class Resources;

// The eight online leaderboards and which game mode posts to which. The identifiers belong to
// the game-services project, so they are settings (config/leaderboards.json), not code.
class LeaderboardTable {
  public:
    enum class Board : int { classic, plus, timer, bomb, color, hexa, slide, pop };

    // A missing or malformed settings file leaves the identifiers empty, with a log line.
    static LeaderboardTable Load(const Resources& resources);
    static LeaderboardTable FromJson(const std::string& text);

    // plus and tetris share a board; pop and every mode without its own board go to the pop board.
    static Board BoardOf(GameMode mode);
    static const char* BoardName(Board board);

    const std::string& IdOf(GameMode mode) const { return ids_[static_cast<size_t>(BoardOf(mode))]; }

  private:
    std::array<std::string, 8> ids_;
};

}  // namespace tf
