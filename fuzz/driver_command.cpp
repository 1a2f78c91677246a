// Driver command lines, one per input line, against the installed game: every line gets one JSON
// answer and the run goes on. Commands that write files are left out, and counts and durations are
// capped so that a fuzzed "frames: 1e9" is not mistaken for a hang.
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/HostCommands.h"
#include "app/ProfileCommands.h"
#include "app/ShellCommands.h"
#include "engine/Context.h"
#include "support/FuzzSupport.h"

using namespace tf;
using nlohmann::json;

namespace {

void Cap(json& request) {
    for (const char* member : {"count", "seconds", "timeout", "steps", "frames"}) {
        auto it = request.find(member);
        if (it == request.end() || !it->is_number()) continue;
        double limit = std::string(member) == "seconds" || std::string(member) == "timeout" ? 0.5 : 30.0;
        if (it->get<double>() > limit) *it = limit;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    auto ctx = fuzz::GameContext();
    fuzz::Check(fuzz::OpenModeList(*ctx), "the mode list never opened");
    Driver driver(*ctx, Driver::Hooks{});
    RegisterShellCommands(driver);
    RegisterHostCommands(driver);
    RegisterProfileCommands(driver);
    auto lines = fuzz::Split(fuzz::Text(data, size), "\n", 8);
    for (auto& line : lines) {
        json request = json::parse(line, nullptr, false);
        if (request.is_object()) {
            if (request.value("cmd", json()).is_string()) {
                std::string cmd = request["cmd"].get<std::string>();
                if (cmd == "screenshot" || cmd == "kill") continue;
            }
            Cap(request);
            line = request.dump(-1, ' ', false, json::error_handler_t::replace);
        }
        std::string answer = driver.ExecuteLine(line);
        if (answer.empty()) continue;
        if (std::getenv("TENFOLD_FUZZ_LOG"))
            std::fprintf(stderr, "%s\n  -> %s\n", line.c_str(), answer.c_str());
        json reply = json::parse(answer, nullptr, false);
        fuzz::Check(reply.is_object() && reply.contains("ok"),
                    "an answer is no JSON object with \"ok\": " + answer);
        if (driver.Finished()) break;
    }
    return 0;
}
