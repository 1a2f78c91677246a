/*
 * Turns a JSON list of shape templates into Block values for the trays. Load fetches the text and
 * hands it to Parse, which runs ParseEntry on each entry and collects the accepted blocks.
 * ParseEntry checks a field before using it and returns either a block or a reason, so one bad
 * entry costs only itself and a log line. An unreadable document gives an empty list.
 */
#include "grid/BlockCatalogue.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

#include "engine/res/Resources.h"

namespace tf {

namespace {

using nlohmann::json;

struct Cell {
    int row, column;
    BlockColorName color;
};

bool IsHexColour(const std::string& s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    return std::all_of(s.begin() + 1, s.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Accepts longer arrays so that a cell may carry a colour as third entry. Callers limit the size
// themselves.
bool IsIntPair(const json& j) {
    return j.is_array() && j.size() >= 2 && j[0].is_number_integer() && j[1].is_number_integer();
}

std::optional<BlockColorName> ColourOf(const json& j) {
    if (!j.is_string()) return std::nullopt;
    auto c = ParseBlockColorName(j.get<std::string>());
    // The parser reads empty text as RED and knows NONE as a name, so both are refused here.
    if (!c || *c == BlockColorName::NONE || j.get<std::string>().empty()) return std::nullopt;
    return c;
}

// The template, or the reason the entry cannot be one.
std::pair<std::optional<Block>, std::string> ParseEntry(const json& e, int levels) {
    if (!e.is_object()) return {std::nullopt, "not an object"};
    Block b;
    // The contains test must come first: operator[] on a const json object requires the key to
    // exist.
    if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty())
        return {std::nullopt, "no name"};
    b.name = e["name"].get<std::string>();
    if (b.name.find("(Clone)") != std::string::npos) return {std::nullopt, "name contains (Clone)"};

    std::optional<BlockColorName> colour;
    if (e.contains("color")) {
        colour = ColourOf(e["color"]);
        if (!colour) return {std::nullopt, "bad colour"};
        b.thisBlockColorName = *colour;
    }

    if (!e.contains("cells") || !e["cells"].is_array() || e["cells"].empty())
        return {std::nullopt, "no cells"};
    std::vector<Cell> cells;
    std::set<std::pair<int, int>> seen;
    for (const json& c : e["cells"]) {
        if (!IsIntPair(c) || c.size() > 3) return {std::nullopt, "bad cell"};
        std::optional<BlockColorName> cellColour = colour;
        // The assignment inside the condition is intended: a third entry replaces the template
        // colour for this cell, and an invalid one rejects the whole template.
        if (c.size() == 3 && !(cellColour = ColourOf(c[2]))) return {std::nullopt, "bad cell colour"};
        if (!cellColour) return {std::nullopt, "cell without colour"};
        Cell cell{c[0].get<int>(), c[1].get<int>(), *cellColour};
        if (!seen.insert({cell.row, cell.column}).second) return {std::nullopt, "duplicate cell"};
        cells.push_back(cell);
    }

    // The bounding box starts from the first cell, so shapes need not begin at row or column 0.
    int minR = cells[0].row, maxR = minR, minC = cells[0].column, maxC = minC;
    for (const Cell& c : cells) {
        minR = std::min(minR, c.row), maxR = std::max(maxR, c.row);
        minC = std::min(minC, c.column), maxC = std::max(maxC, c.column);
    }
    if (!e.contains("probe") || !IsIntPair(e["probe"]) || e["probe"].size() != 2)
        return {std::nullopt, "no probe"};
    const int probeR = e["probe"][0].get<int>(), probeC = e["probe"][1].get<int>();
    // The fit rule tests the cell under the probe: a probe off the shape's own cells would refuse a
    // shape held over exactly its empty cells whenever that spot is filled.
    if (!seen.count({probeR, probeC})) return {std::nullopt, "probe not on one of the shape's cells"};

    if (!e.contains("hint") || !e["hint"].is_string() || !IsHexColour(e["hint"].get<std::string>()))
        return {std::nullopt, "bad hint colour"};

    // Missing weights become a null value, which fails the array test below.
    const json& w = e.contains("weights") ? e["weights"] : json();
    if (!w.is_array() || static_cast<int>(w.size()) != levels)
        return {std::nullopt, "wrong number of weights"};
    for (int i = 0; i < levels; ++i) {
        if (!w[static_cast<size_t>(i)].is_number_integer() || w[static_cast<size_t>(i)].get<int>() < 0)
            return {std::nullopt, "bad weight"};
        // The array has four places, so levels must not exceed 4. With 3 levels the last weight
        // stays 0.
        b.blockProbability[static_cast<size_t>(i)] = w[static_cast<size_t>(i)].get<int>();
    }

    if (e.contains("scale")) {
        if (!e["scale"].is_number() || e["scale"].get<float>() <= 0) return {std::nullopt, "bad scale"};
        b.OrigionalScale = e["scale"].get<float>();
    }

    BlockShape& s = b.ObjectDetails;
    // Cells are stored relative to the probe. For cells (0, 0) and (0, 1) with probe (0, 1) the
    // offsets are (0, -1) and (0, 0), in a box of 1 row and 2 columns.
    for (const Cell& c : cells) s.objectBlocksids.push_back({c.row - probeR, c.column - probeC, c.color});
    s.totalBlocks = static_cast<int>(cells.size());
    s.totalRows = maxR - minR + 1;
    s.totalColumns = maxC - minC + 1;
    s.blockColor = Color::Hex(e["hint"].get<std::string>());
    // The probe's distance from the centre of the bounding box, in cells. Rows count downwards
    // while y points up, so the row difference is reversed: a probe above the centre gets a
    // positive y. In the example above this gives (1 - 0.5, 0 - 0) = (0.5, 0).
    s.ColliderObject = {static_cast<float>(probeC) - (minC + maxC) / 2.0f,
                        (minR + maxR) / 2.0f - static_cast<float>(probeR)};
    return {std::move(b), ""};
}

}  // namespace

std::vector<Block> BlockCatalogue::Parse(std::string_view text, const std::string& source, int levels) {
    std::vector<Block> list;
    // With exceptions turned off, malformed text yields a discarded value, tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("templates") ||
        !doc["templates"].is_array()) {
        spdlog::error("shape catalogue {} is not readable; it has no templates", source);
        return list;
    }
    int index = 0;
    for (const json& entry : doc["templates"]) {
        auto [block, reason] = ParseEntry(entry, levels);
        if (block) {
            const std::string& name = block->name;
            // Names are compared with accepted blocks only, so the name of a skipped entry remains
            // available to a later one.
            if (std::any_of(list.begin(), list.end(), [&name](const Block& b) { return b.name == name; })) {
                block.reset();
                reason = "duplicate name";
            }
        }
        if (!block) {
            std::string name = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                                   ? entry["name"].get<std::string>()
                                   : "?";
            spdlog::warn("shape catalogue {}: entry {} ({}) skipped: {}", source, index, name, reason);
        } else {
            // The id is the position in the resulting list, not in the file: if the second of
            // three entries is skipped, the third gets id 1. The index used in the log counts
            // every entry.
            block->ObjectDetails.blockID = static_cast<int>(list.size());
            list.push_back(std::move(*block));
        }
        ++index;
    }
    return list;
}

std::vector<Block> BlockCatalogue::Load(const Resources& resources, const std::string& resourcePath,
                                        int levels) {
    auto text = resources.LoadText(resourcePath, {".json", ""});
    if (!text) {
        spdlog::error("shape catalogue {} not found", resourcePath);
        return {};
    }
    return Parse(*text, resourcePath, levels);
}

}  // namespace tf
