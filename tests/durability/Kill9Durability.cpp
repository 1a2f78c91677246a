// Kills the monkey (which stores and prints a heartbeat every frame) with SIGKILL at random moments
// and checks what survives: a sound database, no acknowledged frame lost, and a restart that loads
// everything without falling back. `tenfold_tests --gtest_filter='Kill9*' --cycles 200` runs more.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/StoredChecks.h"
#include "core/GameMode.h"
#include "engine/util/Random.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// The monkey starts the (seed + 9) % 10-th of these; a cycle's seed makes it the cycle's mode.
constexpr tf::GameMode kModes[] = {tf::GameMode::classic, tf::GameMode::plus,   tf::GameMode::timer,
                                   tf::GameMode::bomb,    tf::GameMode::pop,    tf::GameMode::color,
                                   tf::GameMode::hexa,    tf::GameMode::jigsaw, tf::GameMode::slide,
                                   tf::GameMode::tetris};

// Reads the arguments as gtest keeps them. The loop stops one short of the end, so a trailing
// --cycles without a value falls through to the default of 50. Text that is no number reads as 0
// and is raised to 1.
int Cycles() {
    auto args = ::testing::internal::GetArgvs();
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--cycles") return std::max(1, std::atoi(args[i + 1].c_str()));
    return 50;
}

// A running child and the read end of its output pipe. KillAfter takes over both: it closes the
// descriptor and reaps the process.
struct Spawned {
    pid_t pid = -1;
    int out = -1;
};

Spawned SpawnMonkey(uint32_t seed, const fs::path& dir) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        // Heartbeats go to the pipe, and error output is discarded so it cannot mix with them.
        dup2(fds[1], STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(fds[0]);
        std::string s = std::to_string(seed), d = dir.string();
        // The huge frame count keeps the monkey running until it is killed. The final null needs
        // its cast because execl is variadic and expects a char pointer there.
        execl(TENFOLD_MONKEY, TENFOLD_MONKEY, "--seed", s.c_str(), "--frames", "1000000000", "--data-dir",
              d.c_str(), "--out", d.c_str(), "--heartbeat", static_cast<char*>(nullptr));
        // Reached when exec failed. _exit skips the exit handlers and stdio buffers that the child
        // inherited from the test process.
        _exit(127);
    }
    // The parent must give up its copy of the write end. While it stayed open, reading would never
    // report the end of the pipe and KillAfter would not return.
    close(fds[1]);
    return {pid, fds[0]};
}

// Reads heartbeat lines until `seconds` have passed, kills the monkey as kill -9 would, and
// returns the last frame it printed (-1 when none). Lines already written before death count.
long KillAfter(Spawned m, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string pending;
    long last = -1;
    bool killed = false;
    std::array<char, 65536> buf{};
    // Chunks can end in the middle of a line, so the unfinished tail waits in pending. "41\n4"
    // followed by "2\n" gives 41 and then 42, never 4. A tail still without its newline when the
    // pipe closes is not counted.
    auto consume = [&](size_t n) {
        pending.append(buf.data(), n);
        size_t start = 0, nl;
        while ((nl = pending.find('\n', start)) != std::string::npos) {
            std::string line = pending.substr(start, nl - start);
            // Only lines made up entirely of digits are heartbeats; other output is skipped.
            if (!line.empty() && std::all_of(line.begin(), line.end(), ::isdigit)) last = std::stol(line);
            start = nl + 1;
        }
        pending.erase(0, start);
    };
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        // The signal is sent once and the loop goes on, because lines written before death may
        // still be in the pipe.
        if (!killed && left.count() <= 0) {
            kill(m.pid, SIGKILL);
            killed = true;
        }
        pollfd p{m.out, POLLIN, 0};
        // Waits no longer than the time left before the kill, and at least 1 ms so the wait never
        // becomes a negative, endless one.
        int ready = poll(&p, 1, killed ? 1000 : static_cast<int>(std::max<long>(1, left.count())));
        if (ready <= 0) continue;
        ssize_t n = read(m.out, buf.data(), buf.size());
        if (n <= 0) break;  // the pipe closed: the monkey is gone
        consume(static_cast<size_t>(n));
    }
    close(m.out);
    int status = 0;
    // Reaping also makes sure the process is gone before the caller opens its database.
    waitpid(m.pid, &status, 0);
    return last;
}

std::string RunGame(const fs::path& dir, const std::vector<Json>& commands) {
    fs::path script = dir / "restart.jsonl";
    {
        // The inner block closes the stream, so the script is complete on disk before the game
        // reads it.
        std::ofstream out(script);
        for (auto& c : commands) out << c.dump() << "\n";
    }
    std::string cmd = std::string(TENFOLD_BINARY) + " --headless --data-dir " + dir.string() + " --script " +
                      script.string() + " 2>/dev/null";
    // If the game cannot be started the output stays empty, and the caller then fails because no
    // mode was seen to open.
    FILE* p = popen(cmd.c_str(), "r");
    std::string output;
    std::array<char, 4096> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) output += buf.data();
    if (p) pclose(p);
    return output;
}

// Looks for a file whose name starts with the prefix of a set-aside database. The folder is shared
// by all cycles, so one such file is counted again in every later cycle.
bool MovedAside(const fs::path& dir) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("tenfold.db.corrupt-", 0) == 0) return true;
    return false;
}

}  // namespace

TEST(Kill9Durability, KilledMonkeyLosesNoAcknowledgedFrameAndRestartsClean) {
    const int cycles = Cycles();
    fs::path dir = fs::temp_directory_path() / ("tenfold-kill9-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string db = (dir / "tenfold.db").string();
    // A fixed seed gives the same series of kill delays in every run, though the frame reached by
    // then still depends on the machine.
    tf::Random rng(20261225);
    // Lives across the cycles, as does the data folder, so every kill hits a store that the
    // earlier cycles have already written to.
    tf::StoredChecks stored;
    int ran = 0, integrityOk = 0, movedAside = 0, resumed = 0;
    long framesLost = 0, maxAhead = 0;
    // Stops after the first failing cycle, which is why the totals at the end are compared with
    // ran and not with cycles.
    for (int c = 0; c < cycles && !HasFailure(); ++c) {
        ++ran;
        // Seed c + 1 makes the monkey start mode (c + 1 + 9) % 10 = c % 10, the same index used
        // for the restart below. For c = 3 the seed is 4 and 13 % 10 picks bomb.
        auto seed = static_cast<uint32_t>(c + 1);
        double at = rng.Range(0.2f, 3.0f);
        long printed = KillAfter(SpawnMonkey(seed, dir), at);

        auto acked = tf::StoreSnapshot::Read(db);
        if (acked.integrity == "ok") ++integrityOk;
        if (MovedAside(dir)) ++movedAside;
        auto frame = acked.Int("monkey.frame");
        // A monkey killed before its first heartbeat printed nothing, so there is no frame to
        // compare.
        if (printed >= 0) {
            ASSERT_TRUE(frame) << "cycle " << c << ": no heartbeat stored, " << printed << " printed";
            // A frame is stored before it is printed, so the store may be one ahead but not
            // behind. With 120 printed, a stored 121 is fine, while 119 counts as one lost frame.
            framesLost += std::max(0L, printed - *frame);
            maxAhead = std::max(maxAhead, static_cast<long>(*frame) - printed);
            EXPECT_TRUE(*frame >= printed && *frame <= printed + 1)
                << "cycle " << c << ": stored frame " << *frame << ", last printed " << printed;
        }
        for (auto& problem : stored.Check(acked))
            ADD_FAILURE() << "cycle " << c << " after the kill: " << problem;

        const char* mode = tf::ModeName(kModes[c % 10]);
        std::string row = std::string("MainScreenUI/Modes/") + mode;
        std::string picked = std::string("SelectBrixelModelPopup/Panel/Modes/") + mode;
        // Restarts on the same folder: wait for the mode list, read the coins before any play, tap
        // the cycle's mode there and again in the popup, with 40 frames after each tap, then ask
        // for the screens and the log.
        std::string answers = RunGame(dir, {{{"cmd", "until"}, {"screen", "MainScreenUI"}, {"timeout", 10}},
                                            {{"cmd", "pref.get"}, {"key", "UserCoin"}},
                                            {{"cmd", "tap"}, {"path", row}},
                                            {{"cmd", "frames"}, {"count", 40}},
                                            {{"cmd", "tap"}, {"path", picked}},
                                            {{"cmd", "frames"}, {"count", 40}},
                                            {{"cmd", "screens"}},
                                            {{"cmd", "log"}},
                                            {{"cmd", "quit"}}});
        std::istringstream lines(answers);
        std::string line;
        bool clean = true, opened = false;
        while (std::getline(lines, line)) {
            // Parsing without exceptions: a line that is not JSON gives an empty command and
            // matches none of the branches.
            Json a = Json::parse(line, nullptr, false);
            std::string cmd = a.is_object() ? a.value("cmd", "") : "";
            if (cmd == "until") {
                EXPECT_TRUE(a.value("ok", false)) << "cycle " << c << ": no mode list after restart";
            }
            if (cmd == "pref.get") {
                int coin = a["value"].is_number() ? a["value"].get<int>() : 0;
                // Coins may have grown since the kill, but must not drop below the stored amount.
                // With none stored the bound is 0.
                EXPECT_GE(coin, acked.Int("UserCoin").value_or(0)) << "cycle " << c;
            }
            // The mode counts as opened once the game has left the list, either for another scene
            // or for another screen in MainScene.
            if (cmd == "screens")
                opened = a.value("scene", "") != "MainScene" || a.value("current", "") != "MainScreenUI";
            // Any warning or error after the restart fails the cycle, because loading must not
            // have needed a fallback.
            if (cmd == "log")
                for (auto& l : a["lines"]) {
                    std::string text = l.get<std::string>();
                    if (text.rfind("warning", 0) == 0 || text.rfind("error", 0) == 0) {
                        clean = false;
                        ADD_FAILURE() << "cycle " << c << " (" << mode << ") restart logged: " << text;
                    }
                }
        }
        EXPECT_TRUE(opened) << "cycle " << c << ": " << mode << " did not open after restart";
        if (clean && opened) ++resumed;
        // Checks the store once more, since the restarted game has had it open and may have
        // written to it.
        for (auto& problem : stored.Check(tf::StoreSnapshot::Read(db)))
            ADD_FAILURE() << "cycle " << c << " after the restart: " << problem;
    }
    std::printf(
        "kill9 cycles=%d integrity_ok=%d moved_aside=%d acked_frames_lost=%ld max_frames_ahead=%ld "
        "docs_parsed=%d resumed_without_fallback=%d\n",
        cycles, integrityOk, movedAside, framesLost, maxAhead, stored.DocumentsParsed(), resumed);
    EXPECT_EQ(integrityOk, ran);
    EXPECT_EQ(movedAside, 0);
    EXPECT_EQ(framesLost, 0);
    EXPECT_LE(maxAhead, 1);
    // After a failure the folder stays, with the database and the last restart script in it.
    if (!HasFailure()) fs::remove_all(dir);
}
