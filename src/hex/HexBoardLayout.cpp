/*
 * Turns the JSON text of a hex board into a HexBoardLayout, or falls back to a computed one. Load
 * reads the resource and passes it to Parse, which returns nothing when the size, cell texts or
 * line lists are unusable; Load then returns Default. Smaller faults do not reject the board: a
 * bad pitch or centre keeps the geometry's own value, and a bad line entry is skipped with a
 * warning.
 */
#include "hex/HexBoardLayout.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/res/Resources.h"

namespace tf {

namespace {

using nlohmann::json;

constexpr int kMaxSide = 20;
constexpr double kMaxPitch = 1000;

// A number with a whole value that an int holds; nothing for text, fractions or huge values (a
// plain get<int> of those throws or overflows).
std::optional<int> WholeNumber(const json& j) {
    if (!j.is_number()) return std::nullopt;
    const double v = j.get<double>();
    // The range test must come before the cast, since converting an out-of-range double to int is
    // undefined. Its negated form also refuses NaN. 3.0 passes as 3, while 2.5 fails the floor
    // comparison.
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) || v != std::floor(v))
        return std::nullopt;
    return static_cast<int>(v);
}

// A missing or unusable member becomes 0, which Parse then refuses as a size below 1.
int WholeMember(const json& doc, const char* key) {
    auto it = doc.find(key);
    return it == doc.end() ? 0 : WholeNumber(*it).value_or(0);
}

std::optional<RowColumnData> ReadLine(const json& j) {
    if (!j.is_array() || j.size() != 6) return std::nullopt;
    int v[6];
    for (size_t i = 0; i < 6; ++i) {
        auto n = WholeNumber(j[i]);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    // A walk that never moves, or never reaches its end, is not a line.
    if (v[1] == 0 && v[3] == 0) return std::nullopt;
    // At least one step has to be positive: steps (1, -1) pass, while (0, -1) and (-1, 0) are
    // refused.
    if (v[1] <= 0 && v[3] <= 0) return std::nullopt;
    return RowColumnData{v[0], v[1], v[2], v[3], v[4], v[5]};
}

// Only a missing or non-array list fails; an empty list, or one whose entries were all skipped,
// still returns true.
bool ReadLines(const json& doc, const char* key, std::vector<RowColumnData>& out, const std::string& source) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) {
        spdlog::error("hex board {}: no {}", source, key);
        return false;
    }
    int index = 0;
    for (const json& entry : *it) {
        if (auto line = ReadLine(entry))
            out.push_back(*line);
        else
            spdlog::warn("hex board {}: {} entry {} skipped: not a line", source, key, index);
        // Skipped entries are counted too, so the logged index is the entry's position in the
        // source.
        ++index;
    }
    return true;
}

}  // namespace

bool HexBoardLayout::Has(int row, int column) const {
    return std::find(cells.begin(), cells.end(), std::pair{row, column}) != cells.end();
}

std::optional<HexBoardLayout> HexBoardLayout::Parse(std::string_view text, const std::string& source) {
    // The false argument turns exceptions off; broken text comes back as a discarded value, tested
    // next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        spdlog::error("hex board {} is not valid JSON", source);
        return std::nullopt;
    }
    HexBoardLayout layout;
    layout.rows = WholeMember(doc, "rows");
    layout.columns = WholeMember(doc, "columns");
    if (layout.rows < 1 || layout.rows > kMaxSide || layout.columns < 1 || layout.columns > kMaxSide) {
        spdlog::error("hex board {}: bad size {} x {}", source, layout.rows, layout.columns);
        return std::nullopt;
    }
    if (auto p = doc.find("pitch"); p != doc.end() && p->is_number()) {
        const double pitch = p->get<double>();
        if (pitch > 0 && pitch <= kMaxPitch) layout.geometry.pitch = static_cast<float>(pitch);
    }
    if (auto c = doc.find("centre"); c != doc.end() && c->is_array() && c->size() == 2) {
        // The centre is taken only as a pair, so one bad number leaves both defaults in place.
        auto row = WholeNumber((*c)[0]), column = WholeNumber((*c)[1]);
        if (row && column) {
            layout.geometry.centreRow = *row;
            layout.geometry.centreColumn = *column;
        }
    }
    auto cells = doc.find("cells");
    // The row count must match here, and each text's length below, because the loops index by rows
    // and columns without further checks.
    if (cells == doc.end() || !cells->is_array() || static_cast<int>(cells->size()) != layout.rows) {
        spdlog::error("hex board {}: \"cells\" needs one text per row", source);
        return std::nullopt;
    }
    for (int r = 0; r < layout.rows; ++r) {
        const json& line = (*cells)[static_cast<size_t>(r)];
        if (!line.is_string() || static_cast<int>(line.get<std::string>().size()) != layout.columns) {
            spdlog::error("hex board {}: row {} is not a text of {} marks", source, r, layout.columns);
            return std::nullopt;
        }
        const std::string marks = line.get<std::string>();
        // Only a lower-case 'x' makes a cell; any other mark is a hole. Walking row by row keeps
        // the cells row-major.
        for (int c = 0; c < layout.columns; ++c)
            if (marks[static_cast<size_t>(c)] == 'x') layout.cells.push_back({r, c});
    }
    if (!ReadLines(doc, "column1List", layout.column1List, source) ||
        !ReadLines(doc, "column2List", layout.column2List, source))
        return std::nullopt;
    return layout;
}

HexBoardLayout HexBoardLayout::Load(const Resources& resources, const std::string& resourcePath) {
    if (auto text = resources.LoadText(resourcePath, {".json", ""}))
        if (auto layout = Parse(*text, resourcePath)) return std::move(*layout);
    spdlog::error("hex board {} unusable: the built-in board is used", resourcePath);
    return Default();
}

// Keeping r + c between 4 and 12 cuts ten cells from each of two opposite corners of the 9 by 9
// square: 81 - 20 = 61.
HexBoardLayout HexBoardLayout::Default() {
    HexBoardLayout layout;
    layout.rows = layout.columns = 9;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (r + c >= 4 && r + c <= 12) layout.cells.push_back({r, c});
    // These lines hold the column and step down the rows. Column 0 runs from row 4 to 8 and column
    // 6 from row 0 to 6.
    for (int c = 0; c < 9; ++c)
        layout.column1List.push_back({std::max(0, 4 - c), 1, c, 0, std::min(8, 12 - c), 8});
    // Along these lines row + column stays equal to s. For s = 4 the walk goes from (0, 4) to (4,
    // 0); for s = 12 it goes from (4, 8) to (8, 4).
    for (int s = 4; s <= 12; ++s) {
        const int start = std::max(0, s - 8);
        layout.column2List.push_back({start, 1, s - start, -1, std::min(8, s), 8});
    }
    return layout;
}

}  // namespace tf
