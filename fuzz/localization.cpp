// The text table and the texts shown from it: the table (first part) is read in each language, and
// its keys are looked up and formatted with fuzzed arguments (the other parts).
#include "engine/Context.h"
#include "present/CSVReader.h"
#include "present/LocalizationManager.h"
#include "support/FuzzSupport.h"

using namespace tf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    auto parts = fuzz::Split(fuzz::Text(data, size), "\n==\n", 4);
    const std::string& table = parts[0];

    auto grid = CSVReader::SplitCsvGrid(table);
    for (int row = 0; row < grid.Height(); ++row) (void)grid.At(grid.Width(), row);
    (void)grid.At(-1, -1);

    Context ctx;
    for (const char* lang : {"en", "zh", "zh-Hant"}) {
        LocalizationManager loc(table);
        loc.Enable(lang);
        for (int row = 0; row < grid.Height() && row < 64; ++row) {
            const std::string& key = grid.At(0, row);
            (void)loc.GetTextByKey(key);
            (void)loc.GetFormatTextByKey(key, parts[1]);
            (void)loc.GetFormatTextByKey(key, static_cast<long long>(parts[2].size()) - 1000000000000LL);
            (void)loc.GetFormatTextByKey(key, {parts[1], parts[2], parts[3]});
            (void)loc.LocalizedStringOrSource(key);
        }
        (void)loc.GetTextByKey(parts[1]);
    }
    std::string formatted = LocalizationManager::FormatText(parts[1], {parts[2], parts[3]});
    if (parts[1].find('{') == std::string::npos)
        fuzz::Check(formatted == parts[1], "a text without placeholders changed when formatted");
    (void)LocalizationManager::FormatText(parts[1], {});
    (void)LocalizationManager::ReplaceEscapedLineBreaks(parts[3]);
    return 0;
}
