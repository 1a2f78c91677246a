// The authored hex board: a board that parses has its cells inside its own index space, and its
// slanted lines are usable without reading outside the board.
#include "hex/HexBoardLayout.h"
#include "support/FuzzSupport.h"

using namespace tf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    auto layout = HexBoardLayout::Parse(fuzz::Text(data, size), "fuzz");
    if (!layout) return 0;
    fuzz::Check(!layout->cells.empty(), "a board without cells was accepted");
    for (auto [row, column] : layout->cells) {
        fuzz::Check(row >= 0 && row < layout->rows && column >= 0 && column < layout->columns,
                    "a cell lies outside the board's index space");
        fuzz::Check(layout->Has(row, column), "a listed cell is not on the board");
    }
    (void)layout->Has(-1, -1);
    (void)layout->Has(layout->rows, layout->columns);
    return 0;
}
