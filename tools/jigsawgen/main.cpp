// Writes the jigsaw levels (data/Levels/World_<w>/Level_<l>.json) from one seed, or with --check
// regenerates them in memory, compares them byte for byte with the files, checks every rule and
// prints the level table.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Generator.h"

namespace fs = std::filesystem;
using namespace tf;

namespace {

// Binary mode keeps line endings as stored, which the byte comparison in main depends on. A file
// that can't be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Both numbers are one-based: world 2, level 5 gives Levels/World_2/Level_5.json under the data
// folder.
fs::path LevelFile(const fs::path& data, int w, int l) {
    return data / ("Levels/World_" + std::to_string(w)) / ("Level_" + std::to_string(l) + ".json");
}

// Goes only into the table file, not to stdout. None of its lines starts with "| " or "|-", so the
// filter in main drops them and the text takes no part in the table comparison.
constexpr const char* kTableHeader =
    "# Jigsaw levels\n\nMade by `tenfold_jigsawgen` from its committed seed; `tenfold_jigsawgen --check` (a "
    "ctest) "
    "regenerates them, compares the files byte for byte and checks every rule. D is the median count of "
    "placements a "
    "translation-only exact-cover search tries before its first cover, over 16 piece orders; solutions count "
    "identical pieces as one (capped at 1000).\n\n";

// Joins with single spaces and none at the ends: 3, 4, 5 gives "3 4 5", and an empty list gives an
// empty cell.
std::string Sizes(const std::vector<int>& sizes) {
    std::string s;
    for (int v : sizes) s += (s.empty() ? "" : " ") + std::to_string(v);
    return s;
}

// Needs gen.Run() to have filled the stats. Every line must begin with "| " or "|-", since main
// picks the committed table's lines by those prefixes.
std::string Table(const jigsawgen::Generator& gen) {
    std::string t =
        "| level | slots | pieces | sizes | fixed | extras | solutions | D (median nodes) | max nodes |\n";
    t += "|---|---|---|---|---|---|---|---|---|\n";
    for (int w = 0; w < jigsawgen::kWorlds; ++w)
        for (int l = 0; l < jigsawgen::kLevels; ++l) {
            auto& s = gen.stats[static_cast<size_t>(w)][static_cast<size_t>(l)];
            // Counting stops at the cap, so a count of 1000 means at least that many; 999 is exact
            // and printed as it is.
            std::string sol = s.solutions >= jigsawgen::kSolutionCap ? ">=1000" : std::to_string(s.solutions);
            t += "| " + std::to_string(w + 1) + "-" + std::to_string(l + 1) + " | " +
                 std::to_string(s.slots) + " | " + std::to_string(s.pieces) + " | " + Sizes(s.sizes) + " | " +
                 std::to_string(s.fixed) + " | " + std::to_string(s.extras) + " | " + sol + " | " +
                 std::to_string(s.difficulty) + " | " + std::to_string(s.maxNodes) + " |\n";
        }
    return t;
}

}  // namespace

// Exits with 0 when nothing failed, 1 when any level, ramp or table check failed, and 2 on bad
// arguments. Failures are counted rather than ending the run, so one run reports them all.
int main(int argc, char** argv) {
    bool check = false;
    fs::path data = TENFOLD_SOURCE_DATA_DIR;
    fs::path table;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check")
            check = true;
        else if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else if (a == "--table" && i + 1 < argc)
            table = argv[++i];
        else {
            // Also reached when --data or --table comes last with no value after it.
            std::fprintf(stderr, "usage: tenfold_jigsawgen [--check] [--data DIR] [--table FILE]\n");
            return 2;
        }
    }
    auto t0 = std::chrono::steady_clock::now();
    jigsawgen::Generator gen(jigsawgen::kSeed);
    gen.Run();
    int failures = 0;
    for (int w = 1; w <= jigsawgen::kWorlds; ++w)
        for (int l = 1; l <= jigsawgen::kLevels; ++l) {
            const auto& level = gen.levels[static_cast<size_t>(w - 1)][static_cast<size_t>(l - 1)];
            std::string bytes = level.ToJson();
            fs::path file = LevelFile(data, w, l);
            std::string name = std::to_string(w) + "-" + std::to_string(l);
            if (!check) {
                fs::create_directories(file.parent_path());
                // The temporary stream closes at the end of this statement, so the level is
                // written out before the loop goes on.
                std::ofstream(file, std::ios::binary) << bytes;
            } else if (ReadFile(file) != bytes) {
                std::printf("FAIL %s: %s differs from the generated level\n", name.c_str(),
                            file.string().c_str());
                ++failures;
            }
            // The rules are checked on the file as the game reads it.
            std::string reason;
            // Without --check the bytes just generated are parsed instead, so the rules still see
            // a level that went through JSON and back.
            auto parsed = jigsaw::GameLevel::FromJson(check ? ReadFile(file) : bytes, reason);
            if (!parsed) {
                std::printf("FAIL %s: unreadable: %s\n", name.c_str(), reason.c_str());
                ++failures;
                // Without a parsed level there is nothing to measure; the remaining levels are
                // still checked.
                continue;
            }
            // Measured afresh from the parsed level, while the ramp check and the table below use
            // the generator's own stats.
            auto stats = jigsawgen::Measure(*parsed, w, l);
            for (auto& e : jigsawgen::CheckLevel(*parsed, jigsawgen::ParamsFor(w, l), stats)) {
                std::printf("FAIL %s: %s\n", name.c_str(), e.c_str());
                ++failures;
            }
        }
    for (auto& e : jigsawgen::CheckRamp(gen.stats)) {
        std::printf("FAIL %s\n", e.c_str());
        ++failures;
    }
    std::string t = Table(gen);
    std::fputs(t.c_str(), stdout);
    if (!table.empty()) {
        // The committed table must be the one these levels give.
        if (check) {
            std::string committed;
            std::istringstream lines(ReadFile(table));
            // getline strips the newline and it is put back here, so the kept lines can match the
            // generated table exactly. A missing table file leaves this empty and fails the
            // comparison.
            for (std::string line; std::getline(lines, line);)
                if (line.rfind("| ", 0) == 0 || line.rfind("|-", 0) == 0) committed += line + "\n";
            if (committed != t) {
                std::printf("FAIL %s is not the table of these levels\n", table.string().c_str());
                ++failures;
            }
        } else {
            std::ofstream(table, std::ios::binary) << kTableHeader << t;
        }
    }
    // Covers generation as well as checking, since the clock starts before Run.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%d failures, %d candidates tried, %.1f s\n", failures, gen.attempts, seconds);
    return failures == 0 ? 0 : 1;
}
