#include <SDL.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "app/DesktopHost.h"
#include "app/Driver.h"
#include "app/FrameStats.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/HostCommands.h"
#include "app/Logging.h"
#include "app/Options.h"
#include "app/Presenter.h"
#include "app/ProfileCommands.h"
#include "app/ShareCard.h"
#include "app/ShellCommands.h"
#include "app/WebHost.h"
#include "engine/Context.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/DeferredAudioBackend.h"

using namespace tf;

namespace {

int RunHeadless(Context& ctx, const Options& opt, std::shared_ptr<CaptureSink> capture, FrameStats& stats) {
    Presenter presenter(ctx, nullptr);
    InstallShareCapture(ctx, presenter);
    Driver::Hooks hooks;
    hooks.screenshot = [&](const std::string& file) { return presenter.Screenshot(file); };
    hooks.log = std::move(capture);
    hooks.stats = &stats;
    hooks.render = [&presenter] { return presenter.DrawOffscreen(); };
    Driver driver(ctx, hooks);
    // {"cmd":"render","frames":true} draws every frame offscreen (render times in "stats");
    // "verify":true also compares each damage-only frame with a full redraw.
    driver.Register("render", [&driver, &presenter](const Driver::Json& r) -> Driver::Json {
        if (r.contains("frames")) driver.SetRenderFrames(r.value("frames", false));
        if (r.contains("verify")) presenter.SetVerify(r.value("verify", false));
        auto& v = presenter.Verified();
        return {{"frames", driver.RenderFrames()}, {"checked", v.frames}, {"mismatches", v.mismatches},
                {"first", v.first}};
    });
    RegisterShellCommands(driver);
    RegisterHostCommands(driver);
    RegisterProfileCommands(driver);
    if (opt.script.empty()) return RunDriverScript(driver, std::cin, std::cout);
    std::ifstream in(opt.script);
    if (!in) {
        std::cerr << "tenfold: cannot read script " << opt.script << "\n";
        return kUsageError;
    }
    return RunDriverScript(driver, in, std::cout);
}

// SDL falls back to its invisible offscreen driver when no display answers, and the game would run
// unseen forever. Only a driver asked for by name may be one without a screen.
bool DisplayFound() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    bool invisible = name == "offscreen" || name == "dummy";
    if (invisible && !(asked && name == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The host's own initialisation takes this one over (SDL counts them).
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    auto start = std::chrono::steady_clock::now();
    Options opt;
    if (auto code = ParseOptions(argc, argv, opt)) return *code;
    auto capture = SetupLogging(opt.dataDir, opt.verbose);
    auto phase = [&start](const char* what) {
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        spdlog::debug("start-up: {} at {:.1f} ms", what, ms);
    };
    phase("logging");
    if (!opt.headless && !DisplayFound()) {
        spdlog::info("no display found (set DISPLAY or use --headless)");
        std::cerr << "tenfold: no display found (set DISPLAY or use --headless)\n";
        return 1;
    }

    ContextOptions co;
    co.preferences = Preferences::OpenSqlite((std::filesystem::path(opt.dataDir) / "tenfold.db").string());
    phase("preferences");
    // The sound device opens after the first frame is shown (see DesktopHost::Run).
    co.audio = opt.headless ? CreateAudioBackend(true) : std::make_unique<DeferredAudioBackend>();
    co.seed = opt.seedGiven ? opt.seed : (opt.headless ? 1u : std::random_device{}());
    co.headless = opt.headless;
    co.pixelWidth = opt.width;
    co.pixelHeight = opt.height;
    co.dataDir = opt.dataDir;
    Context ctx(std::move(co));
    ctx.resources.SetRoots(Resources::DefaultRoots(argc > 0 ? argv[0] : ""));
    InstallGame(ctx, opt);
    phase("game installed");
    if (!ctx.scenes.Load(StartScene(opt))) {
        std::cerr << "tenfold: unknown scene '" << StartScene(opt) << "'\n";
        return kUsageError;
    }
    phase("start scene built");
    FrameStats stats;
    if (opt.headless) return RunHeadless(ctx, opt, capture, stats);

    DesktopHost host(ctx, opt, &stats);
    bool ok = host.Init();
    phase("window");
    if (!ok) {
        std::cerr << "tenfold: " << host.Error()
                  << ".\nTenfold needs a graphical display. To play or test without one, run: tenfold --headless "
                     "(driver commands on standard input, see README).\n";
        return 1;
    }
#ifdef __EMSCRIPTEN__
    WebHost web(ctx, host, &stats);
    web.Run(start);
#else
    return host.Run(start);
#endif
}
