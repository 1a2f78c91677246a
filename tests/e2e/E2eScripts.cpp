// Runs every driver script in tests/e2e/ against the real binary, headless. A script is JSON Lines;
// a line "# run: ARGS" starts a new process with ARGS (all runs of a script share one data folder),
// so a script can quit and start the game again. A script passes when every run exits 0 and no
// answer says "ok":false.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Run {
    std::string args;
    std::vector<std::string> lines;
};

std::vector<Run> ParseScript(const fs::path& file) {
    std::vector<Run> runs;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# run:", 0) == 0) {
            runs.push_back({line.substr(6), {}});
            continue;
        }
        if (runs.empty()) runs.push_back({"", {}});
        runs.back().lines.push_back(line);
    }
    return runs;
}

std::vector<std::string> Scripts() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(TENFOLD_E2E_DIR))
        if (e.path().extension() == ".jsonl") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class E2e : public ::testing::TestWithParam<std::string> {};

TEST_P(E2e, ScriptPasses) {
    fs::path script = fs::path(TENFOLD_E2E_DIR) / GetParam();
    fs::path work = fs::temp_directory_path() / ("tenfold-e2e-" + script.stem().string() + "-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "shots");
    int runIndex = 0;
    for (auto& run : ParseScript(script)) {
        fs::path commands = work / ("run" + std::to_string(runIndex) + ".jsonl");
        {
            std::ofstream out(commands);
            for (auto& l : run.lines) {
                // Screenshots named in scripts land in this test's folder unless absolute.
                std::string s = l;
                size_t pos = s.find("\"file\":\"");
                if (pos != std::string::npos && s.compare(pos + 8, 1, "/") != 0)
                    s.insert(pos + 8, (work / "shots").string() + "/");
                out << s << "\n";
            }
        }
        std::string cmd = std::string(TENFOLD_BINARY) + " --headless --data-dir " + (work / "data").string() +
                          " --script " + commands.string() + " " + run.args + " 2>" + (work / "stderr.txt").string();
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string output;
        std::array<char, 4096> buf{};
        while (fgets(buf.data(), buf.size(), p)) output += buf.data();
        int status = pclose(p);
        std::istringstream answers(output);
        std::string answer;
        int n = 0;
        while (std::getline(answers, answer)) {
            ++n;
            auto j = nlohmann::json::parse(answer, nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << "not JSON: " << answer;
            EXPECT_TRUE(j.value("ok", false)) << GetParam() << " run " << runIndex << " answer " << n << ": " << answer;
        }
        EXPECT_GT(n, 0) << "no answers from " << cmd;
        // A run that ends with {"cmd":"kill"} dies as kill -9 leaves it; every other run exits 0.
        bool killed = !run.lines.empty() && run.lines.back().find("\"cmd\":\"kill\"") != std::string::npos;
        if (killed)
            EXPECT_TRUE(WIFSIGNALED(status) ? WTERMSIG(status) == SIGKILL : WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL)
                << cmd << " was not killed\n" << output;
        else
            EXPECT_EQ(status, 0) << cmd << "\n" << output;
        ++runIndex;
    }
    if (!HasFailure()) fs::remove_all(work);
}

// A seed and a script replay a run exactly: two runs answer the same, line for line.
TEST(E2eDeterminism, SameSeedAndScriptGiveTheSameAnswers) {
    fs::path work = fs::temp_directory_path() / ("tenfold-determinism-" + std::to_string(::getpid()));
    fs::create_directories(work);
    fs::path script = work / "script.jsonl";
    std::ofstream(script) << R"({"cmd":"frames","count":3}
{"cmd":"tap","path":"EngineTest/Panel/Tap"}
{"cmd":"drag","from":{"path":"EngineTest/Panel/Swatch"},"to":{"x":40,"y":-60},"steps":9}
{"cmd":"advance","seconds":0.5}
{"cmd":"node","path":"EngineTest/Panel/Swatch"}
{"cmd":"pref.get","key":"enginetest.taps"}
{"cmd":"quit"}
)";
    auto run = [&](int i) {
        std::string cmd = std::string(TENFOLD_BINARY) + " --headless --scene EngineTest --seed 42 --data-dir " +
                          (work / ("data" + std::to_string(i))).string() + " --script " + script.string() + " 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        std::string out;
        std::array<char, 4096> buf{};
        while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
        if (p) pclose(p);
        return out;
    };
    std::string first = run(1), second = run(2);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Scripts, E2e, ::testing::ValuesIn(Scripts()), [](const auto& info) {
    std::string name = fs::path(info.param).stem().string();
    for (auto& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
