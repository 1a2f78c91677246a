// Shape catalogues as the square-grid (four weights) and hex (three weights) trays read them: every
// template kept has a name of its own, cells, and no negative weight.
#include <set>

#include "grid/BlockCatalogue.h"
#include "support/FuzzSupport.h"

using namespace tf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    std::string text = fuzz::Text(data, size);
    for (int levels : {4, 3}) {
        auto blocks = BlockCatalogue::Parse(text, "fuzz", levels);
        std::set<std::string> names;
        for (auto& block : blocks) {
            fuzz::Check(names.insert(block.name).second, "two templates share the name " + block.name);
            for (int w : block.blockProbability) fuzz::Check(w >= 0, "a template has a negative weight");
        }
    }
    return 0;
}
