/*
 * Turns the text table into a rectangular grid in three passes: text into rows, rows into fields,
 * fields into cells. Quote handling depends on the order of the steps in SplitCsvLine.
 */
#include "present/CSVReader.h"

#include <algorithm>

#include "engine/util/Strings.h"

namespace tf {

namespace {

constexpr std::string_view kCommentMark = "[@comment]";

}  // namespace

const std::string& CSVReader::Grid::At(int column, int row) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kEmpty;
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return kEmpty;
    // Cells are stored row by row: with width 4, column 1 of row 2 is index 9.
    return cells_[static_cast<size_t>(row) * width_ + column];
}

void CSVReader::Grid::Set(int column, int row, std::string value) {
    // Writes outside the grid are dropped without notice.
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return;
    cells_[static_cast<size_t>(row) * width_ + column] = std::move(value);
}

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    size_t widest = 0;
    for (const std::string& line : SplitCsvGridByRows(text)) {
        rows.push_back(SplitCsvLine(line));
        widest = std::max(widest, rows.back().size());
    }
    // The rows are collected first because the width depends on the widest one. Two rows of at
    // most three fields give a grid of 4 by 3.
    Grid grid(static_cast<int>(widest) + 1, static_cast<int>(rows.size()) + 1);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            grid.Set(static_cast<int>(x), static_cast<int>(y), std::move(rows[y][x]));
    return grid;
}

// Text that ends in a line feed yields a final empty row, and empty text yields one empty row.
std::vector<std::string> CSVReader::SplitCsvGridByRows(std::string_view text) {
    std::vector<std::string> rows;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view row = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (row.find(kCommentMark) == std::string_view::npos) rows.emplace_back(row);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return rows;
}

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    // Doubled quotes shrink first, so the comma test below sees the single quote that is left.
    const std::string text = ReplaceAll(line, "\"\"", "\"");
    std::vector<std::string> fields;
    size_t start = 0;
    // An empty line never enters the loop and yields no fields. For a","b,c the first comma
    // follows a quote and is kept, while the second one splits.
    for (size_t i = 0; i < text.size(); ++i) {
        // The last character closes the row's last field and belongs to it, even when it is a comma.
        if (i + 1 == text.size()) {
            fields.push_back(text.substr(start));
        } else if (text[i] == ',' && (i == 0 || text[i - 1] != '"')) {
            fields.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // Runs after splitting, so a restored comma cannot separate fields: a","b becomes a,b.
    for (std::string& field : fields) field = ReplaceAll(field, "\",\"", ",");
    return fields;
}

}  // namespace tf
