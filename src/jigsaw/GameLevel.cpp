/*
 * Turns the two level texts into board cells and piece definitions, and writes them back as JSON.
 * FromJson checks the shape of the object and hands both strings to Parse, which reads the board
 * first and then the pieces. The first error stops the parse and is described in `reason`. The
 * source texts are kept beside the parsed data, so ToJson returns them unchanged.
 */
#include "jigsaw/GameLevel.h"

#include <nlohmann/json.hpp>
#include <set>

namespace tf::jigsaw {

namespace {
// Cells are parted by '|'. In "0,0|1,0,s" the first is a slot and the second a fixed cell: a third
// field marks the cell as fixed, whatever the field holds.
bool ParsePositions(const std::string& text, std::vector<BoardCell>& out, std::string& reason) {
    std::set<HexPos> seen;
    for (const std::string& entry : SplitText(text, '|')) {
        auto fields = SplitText(entry, ',');
        if (fields.size() != 2 && fields.size() != 3) {
            reason = "bad board cell '" + entry + "'";
            return false;
        }
        auto p = ParsePair(fields[0] + "," + fields[1]);
        if (!p) {
            reason = "bad board cell '" + entry + "'";
            return false;
        }
        // The set refuses a position it already holds, so a cell cannot be both slot and stone or
        // be counted twice.
        if (!seen.insert(*p).second) {
            reason = "board cell " + FormatPair(*p) + " given twice";
            return false;
        }
        out.push_back({*p, fields.size() == 3});
    }
    return true;
}

// Reads cells parted by '-', then the home position, then an optional "r". For example
// "2,3-2,4-0,1-r" gives cells (2,3) and (2,4), home (0,1) and isExtra set.
bool ParsePiece(const std::string& text, PieceDef& out, std::string& reason) {
    auto items = SplitText(text, '-');
    if (!items.empty() && items.back() == "r") {
        out.isExtra = true;
        items.pop_back();
    }
    // Tested after the "r" is removed, so one cell and a home are the least a piece can have;
    // "2,3-r" is rejected.
    if (items.size() < 2) {
        reason = "piece '" + text + "' has no cells";
        return false;
    }
    std::set<HexPos> seen;
    for (size_t i = 0; i < items.size(); ++i) {
        auto p = ParsePair(items[i]);
        if (!p) {
            reason = "bad cell '" + items[i] + "' in piece '" + text + "'";
            return false;
        }
        if (i + 1 == items.size()) {
            out.home = *p;
        } else {
            // Only the shape's cells are compared; the home lies in the tray area and may have the
            // same numbers as one of them.
            if (!seen.insert(*p).second) {
                reason = "piece '" + text + "' repeats a cell";
                return false;
            }
            out.cells.push_back(*p);
        }
    }
    return true;
}
}  // namespace

std::optional<GameLevel> GameLevel::Parse(const std::string& positions, const std::string& pieces,
                                          std::string& reason) {
    GameLevel level;
    level.positions = positions;
    level.pieces = pieces;
    // SplitText would turn an empty text into one empty entry, which would be reported as a bad
    // cell; this gives the clearer reason.
    if (positions.empty() || pieces.empty()) {
        reason = positions.empty() ? "no board cells" : "no pieces";
        return std::nullopt;
    }
    if (!ParsePositions(positions, level.cells, reason)) return std::nullopt;
    // A board made of fixed cells alone has nowhere to put a piece.
    if (level.SlotCount() == 0) {
        reason = "no slots";
        return std::nullopt;
    }
    for (const std::string& text : SplitText(pieces, '|')) {
        PieceDef def;
        if (!ParsePiece(text, def, reason)) return std::nullopt;
        level.pieceDefs.push_back(std::move(def));
    }
    return level;
}

std::optional<GameLevel> GameLevel::FromJson(const std::string& text, std::string& reason) {
    // The false argument turns exceptions off, so malformed text comes back as a discarded value
    // and is tested below.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    auto positions = j.find("positions");
    auto pieces = j.find("pieces");
    if (positions == j.end() || !positions->is_string() || pieces == j.end() || !pieces->is_string()) {
        reason = "\"positions\" and \"pieces\" must be texts";
        return std::nullopt;
    }
    return Parse(positions->get<std::string>(), pieces->get<std::string>(), reason);
}

std::string GameLevel::ToJson() const {
    // The ordered type keeps insertion order; the default one would sort "pieces" before
    // "positions".
    nlohmann::ordered_json j;
    j["positions"] = positions;
    j["pieces"] = pieces;
    return j.dump() + "\n";
}

std::string GameLevel::ResourcePath(int world, int level) {
    return "Levels/World_" + std::to_string(world) + "/Level_" + std::to_string(level);
}

int GameLevel::SlotCount() const {
    int n = 0;
    for (auto& c : cells) n += c.fixed ? 0 : 1;
    return n;
}

int GameLevel::FixedCount() const {
    return static_cast<int>(cells.size()) - SlotCount();
}

}  // namespace tf::jigsaw
