#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tf {

struct Options {
    bool headless = false;
    std::string script;  // driver commands file; "" = standard input
    uint32_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string lang;    // en, zh, zh-Hant; "" = the system's locale
    int width = 720, height = 1280;
    bool sizeGiven = false;
    std::string renderer;  // software, accelerated; "" = decide
    std::string scene;     // start scene; "" = the game's start
    bool verbose = false;
    bool fullscreen = false;
};

// Exit status of a refused command line (documented in --help).
constexpr int kUsageError = 2;

// Parses the command line. Returns an exit code when the program should stop (help, bad usage).
std::optional<int> ParseOptions(int argc, char** argv, Options& out);
// $XDG_DATA_HOME/tenfold, else ~/.local/share/tenfold.
std::string DefaultDataDir();

}  // namespace tf
