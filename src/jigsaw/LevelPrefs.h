#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tf::jigsaw {

struct PiecePrefs {
    int id = 0;
    std::string boardPosition;  // "x,y": the board cell under the piece's centre
};

// A level's saved placement, stored as {"piecesPrefs":[{"id":0,"boardPosition":"3,2"}, ...]}.
class LevelPrefs {
  public:
    std::vector<PiecePrefs> piecesPrefs;

    std::string ToJson() const;
    // nullopt with `reason` when the text is not such an object, an id repeats or a position is no
    // "x,y" pair.
    static std::optional<LevelPrefs> FromJson(const std::string& text, std::string& reason);
};

}  // namespace tf::jigsaw
