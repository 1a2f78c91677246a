/*
 * Starts the program: options and logging first, then either a headless run fed by commands or a
 * game in a window. The windowed path builds the context, installs the game, loads the start scene
 * and only then creates the window, whose host takes over the loop. Messages for the user go to
 * standard error, and each failed step ends the program with its own exit code before the next one
 * begins.
 */
#include <SDL.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "app/DesktopHost.h"
#include "app/FrameStats.h"
#include "app/GameSetup.h"
#include "app/HeadlessGame.h"
#include "app/Logging.h"
#include "app/Options.h"
#include "app/WebHost.h"
#include "engine/Context.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/DeferredAudioBackend.h"

using namespace tf;

namespace {

int RunHeadless(const Options& opt, const char* argv0, std::shared_ptr<CaptureSink> capture,
                FrameStats& stats) {
    HeadlessGame game(opt, argv0, {std::move(capture), &stats, nullptr});
    if (!game.Start()) {
        std::cerr << "tenfold: unknown scene '" << game.StartSceneName() << "'\n";
        return kUsageError;
    }
    // Without a script the commands come from standard input. The answers go to standard output in
    // both cases.
    if (opt.script.empty()) return game.RunScript(std::cin, std::cout);
    std::ifstream in(opt.script);
    if (!in) {
        std::cerr << "tenfold: cannot read script " << opt.script << "\n";
        return kUsageError;
    }
    return game.RunScript(in, std::cout);
}

// SDL falls back to its invisible offscreen driver when no display answers, and the game would run
// unseen forever. Only a driver asked for by name may be one without a screen.
bool DisplayFound() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    bool invisible = name == "offscreen" || name == "dummy";
    // An invisible driver passes only if SDL_VIDEODRIVER names that same one: "dummy" asked for
    // and "dummy" running is accepted, "offscreen" with the variable unset is not.
    if (invisible && !(asked && name == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The host's own initialisation takes this one over (SDL counts them).
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so the logged phase times include option parsing. The host gets
    // the same starting point.
    auto start = std::chrono::steady_clock::now();
    Options opt;
    // A returned code means the program ends here with it; otherwise `opt` is filled in.
    if (auto code = ParseOptions(argc, argv, opt)) return *code;
    auto capture = SetupLogging(opt.dataDir, opt.verbose);
    auto phase = [&start](const char* what) {
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        spdlog::debug("start-up: {} at {:.1f} ms", what, ms);
    };
    phase("logging");
    FrameStats stats;
    if (opt.headless) return RunHeadless(opt, argc > 0 ? argv[0] : "", capture, stats);
    // Asked before the preferences are opened and the game is built, so a machine without a
    // display gets its answer early.
    if (!DisplayFound()) {
        spdlog::info("no display found (set DISPLAY or use --headless)");
        std::cerr << "tenfold: no display found (set DISPLAY or use --headless)\n";
        return 1;
    }
    phase("display");

    ContextOptions co;
    co.preferences = Preferences::OpenSqlite((std::filesystem::path(opt.dataDir) / "tenfold.db").string());
    phase("preferences");
    // The sound library and device open with the first sound after the first frame (DesktopHost::Run).
    co.audio = std::make_unique<DeferredAudioBackend>();
    // A given seed makes a run repeatable; otherwise each start draws a new one.
    co.seed = opt.seedGiven ? opt.seed : std::random_device{}();
    co.headless = false;
    co.pixelWidth = opt.width;
    co.pixelHeight = opt.height;
    co.dataDir = opt.dataDir;
    // The options are moved from here on, so `co` must not be read below.
    Context ctx(std::move(co));
    ctx.resources.SetRoots(Resources::DefaultRoots(argc > 0 ? argv[0] : ""));
    InstallGame(ctx, opt);
    phase("game installed");
    // Done before the window exists: an unknown scene name ends the program without a window
    // flashing up.
    if (!ctx.scenes.Load(StartScene(opt))) {
        std::cerr << "tenfold: unknown scene '" << StartScene(opt) << "'\n";
        return kUsageError;
    }
    phase("start scene built");

    DesktopHost host(ctx, opt, &stats);
    // The result is kept so that the window phase is logged for a failure too.
    bool ok = host.Init();
    phase("window");
    if (!ok) {
        std::cerr
            << "tenfold: " << host.Error()
            << ".\nTenfold needs a graphical display. To play or test without one, run: tenfold --headless "
               "(driver commands on standard input, see README).\n";
        return 1;
    }
#ifdef __EMSCRIPTEN__
    WebHost web(ctx, host, &stats);
    // Run never returns, so this branch needs no exit code.
    web.Run(start);
#else
    return host.Run(start);
#endif
}
