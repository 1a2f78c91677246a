#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hex/HexGeometry.h"
#include "hex/RowColumnData.h"

namespace tf {

class Resources;

// The authored hex board: which (row, column) pairs of the index space are cells, where they are
// drawn, and the two slanted-line lists. Rows are lines without being listed.
//   {"rows": 9, "columns": 9, "pitch": 72, "centre": [4, 4],
//    "cells": ["....xxxxx", ...],          one text per row, 'x' a cell, '.' a hole
//    "column1List": [[rowStart, addRow, columnStart, addColumn, rowLast, columnLast], ...],
//    "column2List": [...]}
struct HexBoardLayout {
    static constexpr const char* kResource = "hex/HexBoard";

    int rows = 0;
    int columns = 0;
    HexGeometry geometry;
    // Row-major: the order the board builds its cell list in.
    std::vector<std::pair<int, int>> cells;
    std::vector<RowColumnData> column1List;
    std::vector<RowColumnData> column2List;

    bool Has(int row, int column) const;

    // Nothing (logged) when the text is not a usable board.
    static std::optional<HexBoardLayout> Parse(std::string_view json, const std::string& source);
    // The authored board; the built-in one (logged) when the resource is missing or broken.
    static HexBoardLayout Load(const Resources& resources, const std::string& resourcePath = kResource);
    // The 61-cell hexagon of side 5 around (4, 4) with its 9 + 9 slanted lines.
    static HexBoardLayout Default();
};

}  // namespace tf
