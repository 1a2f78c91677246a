// The real binary's answers to a command line it cannot or should not run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Outcome {
    int status = -1;
    std::string output;  // standard output and error
};

// Runs the game with `args` under a time limit, so a run that never ends fails instead of hanging.
Outcome RunGame(const std::string& env, const std::string& args) {
    std::string command = env + " timeout 20 " + TENFOLD_BINARY + " " + args + " 2>&1";
    Outcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) out.output += buffer.data();
    int raw = pclose(pipe);
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

std::string TempDataDir() {
    auto dir = std::filesystem::temp_directory_path() / ("tenfold-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

TEST(CommandLine, NoDisplayIsAClearErrorAndNotAnInvisibleWindow) {
    Outcome out =
        RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--data-dir " + TempDataDir());
    EXPECT_EQ(out.status, 1) << out.output;  // 124 is the time limit: it ran on unseen
    EXPECT_NE(out.output.find("no display found (set DISPLAY or use --headless)"), std::string::npos)
        << out.output;
}

TEST(CommandLine, UsageErrorsExitWithTwo) {
    for (const char* args :
         {"--no-such-option", "--size 12", "--size 0x5", "--lang fr", "--seed many", "--renderer magic",
          "--headless --scene NoSuchScene", "--headless --script /no/such/script.jsonl"}) {
        Outcome out = RunGame("", std::string(args) + " --data-dir " + TempDataDir());
        EXPECT_EQ(out.status, 2) << args << "\n" << out.output;
    }
}

TEST(CommandLine, HelpNamesTheDataFolderTheLogAndTheExitStatus) {
    Outcome out = RunGame("XDG_DATA_HOME=/srv/games-data", "--help");
    EXPECT_EQ(out.status, 0) << out.output;
    for (const char* part : {"/srv/games-data/tenfold", "tenfold.db", "tenfold.log", "--data-dir",
                             "2 bad usage", "no display found"})
        EXPECT_NE(out.output.find(part), std::string::npos) << part << "\n" << out.output;
}

}  // namespace
