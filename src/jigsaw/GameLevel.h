#pragma once
#include <optional>
#include <string>
#include <vector>

#include "jigsaw/HexPos.h"

namespace tf::jigsaw {

struct BoardCell {
    HexPos position;
    bool fixed = false;  // drawn as a stone, never a slot
};

struct PieceDef {
    std::vector<HexPos> cells;  // at the solution place; the first is the centre
    HexPos home;                // in the tray area
    bool isExtra = false;       // "r": never needed
};

// One level resource: the board's cells and the pieces, as texts and parsed.
class GameLevel {
  public:
    std::string positions;
    std::string pieces;
    std::vector<BoardCell> cells;
    std::vector<PieceDef> pieceDefs;

    // nullopt with `reason` set when a text does not follow the grammar.
    static std::optional<GameLevel> Parse(const std::string& positions, const std::string& pieces,
                                          std::string& reason);
    // The resource's JSON object {"positions": "...", "pieces": "..."}.
    static std::optional<GameLevel> FromJson(const std::string& text, std::string& reason);
    std::string ToJson() const;
    static std::string ResourcePath(int world, int level);

    int SlotCount() const;
    int FixedCount() const;
};

}  // namespace tf::jigsaw
