#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "grid/Block.h"

namespace tf {

class Resources;

// Reads a shape template list from JSON:
//   {"templates": [{"name": "Bar2H", "color": "ORANGE", "hint": "#F58D42", "probe": [0, 1],
//                   "cells": [[0, 0], [0, 1, "RED"]], "weights": [8, 6, 5, 4], "scale": 1}]}
// Cells and probe are (row, column) in the shape's own grid; a cell's optional third entry
// overrides the template colour. An entry that does not make a valid template is logged and skipped.
class BlockCatalogue {
  public:
    static constexpr const char* kBlockList = "shapes/blockList";
    static constexpr const char* kBlockPlusList = "shapes/blockPlusList";
    static constexpr const char* kBlockBombList = "shapes/blockBombList";
    static constexpr const char* kBlockColorList = "shapes/blockColorList";

    // `levels`: the number of weights each entry carries (4 for the square grid, 3 for the hex one).
    static std::vector<Block> Parse(std::string_view json, const std::string& source, int levels = 4);
    static std::vector<Block> Load(const Resources& resources, const std::string& resourcePath,
                                   int levels = 4);
};

}  // namespace tf
