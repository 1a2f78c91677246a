/*
 * Turns the command line into an Options record and works out the default data folder. CLI11 fills
 * most fields directly, while the size is read as text and split afterwards. The seed flag and the
 * data folder are settled only after a successful parse. An empty result means the program goes
 * on; a number is the exit status, and the record may then be partly filled.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "app/Version.h"

namespace tf {

std::string DefaultDataDir() {
    namespace fs = std::filesystem;
    // An empty or relative XDG_DATA_HOME is ignored, as if it were unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "tenfold").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "tenfold").string();
    // Last resort when HOME is unset or empty too.
    return (fs::temp_directory_path() / "tenfold").string();
}

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App app{"Tenfold: ten puzzle games in one collection.", "tenfold"};
    app.set_version_flag("--version", std::string("tenfold ") + AppVersion());
    std::string size;
    app.add_flag("--headless", out.headless, "Run without a window, driven by JSON Lines commands");
    app.add_option("--script", out.script, "Driver commands file (headless; default: standard input)");
    auto* seed = app.add_option("--seed", out.seed, "Seed of the random source (replays a game exactly)");
    app.add_option("--data-dir", out.dataDir, "Folder of saves, settings and logs");
    app.add_option("--lang", out.lang, "Language: en, zh or zh-Hant (default: the system's)")
        ->check(CLI::IsMember({"en", "zh", "zh-Hant"}));
    app.add_option("--size", size, "Window or canvas size in pixels, WxH (default 720x1280)");
    app.add_option("--renderer", out.renderer, "software or accelerated (default: decided per machine)")
        ->check(CLI::IsMember({"software", "accelerated"}));
    app.add_option("--scene", out.scene, "Start in this scene (tests)");
    app.add_flag("--fullscreen", out.fullscreen, "Start fullscreen (F11 toggles)");
    app.add_flag("-v,--verbose", out.verbose, "Log more to standard error");
    app.footer("Saves and settings: " + DefaultDataDir() + "/tenfold.db (or in --data-dir DIR),\n" +
               "log: tenfold.log beside it.\n"
               "Exit status: 0 done, 1 failed (no display found, a driver expectation failed), 2 bad usage.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version are answers, not errors; every refused command line is a usage error.
        int code = app.exit(e);
        // CLI11 throws for --help and --version as well, and exit() prints the text and returns 0
        // for those. Its various error codes are all folded into 2, the status the help text
        // promises.
        return code == 0 ? 0 : kUsageError;
    }
    // Counting the option tells --seed 0 from no seed at all, which the value alone cannot do.
    out.seedGiven = seed->count() > 0;
    if (!size.empty()) {
        std::smatch m;
        // The whole text must match, and five digits at most keep std::stoi within int.
        // "1080x2340" gives 1080 and 2340; "1080x" is refused here, while "0x5" gets through and
        // is refused by the check below.
        if (!std::regex_match(size, m, std::regex(R"((\d{1,5})x(\d{1,5}))"))) {
            fprintf(stderr, "tenfold: --size wants WxH, for example 1080x2340\n");
            return kUsageError;
        }
        out.width = std::stoi(m[1]);
        out.height = std::stoi(m[2]);
        if (out.width < 1 || out.height < 1) {
            fprintf(stderr, "tenfold: --size must be at least 1x1\n");
            return kUsageError;
        }
        out.sizeGiven = true;
    }
    if (out.dataDir.empty()) out.dataDir = DefaultDataDir();
    return std::nullopt;
}

}  // namespace tf
