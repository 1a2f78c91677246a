/*
 * Builds a complete game without a window and plays it from a stream of driver commands. The
 * constructor creates the Context, then the Presenter that draws its scenes, then the Driver,
 * because both later objects take a reference to the Context. The driver reaches the presenter
 * through hooks and the render command. Start() loads the start scene, and RunScript() feeds
 * command lines to the driver and hands back the exit code.
 */
#include "app/HeadlessGame.h"

#include <filesystem>

#include "app/Driver.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/HostCommands.h"
#include "app/Logging.h"
#include "app/Presenter.h"
#include "app/ProfileCommands.h"
#include "app/ShareCard.h"
#include "app/ShellCommands.h"
#include "engine/Context.h"
#include "engine/audio/AudioBackend.h"

namespace tf {

HeadlessGame::HeadlessGame(const Options& options, const std::string& executablePath, Setup setup)
    : startScene_(StartScene(options)) {
    ContextOptions co;
    co.preferences =
        Preferences::OpenSqlite((std::filesystem::path(options.dataDir) / "tenfold.db").string());
    co.audio = CreateAudioBackend(true);
    // Without --seed the seed is 1, so such runs start from the same seed. The test is on
    // seedGiven and not on the value, so an explicit --seed 0 stays 0.
    co.seed = options.seedGiven ? options.seed : 1u;
    co.headless = true;
    co.pixelWidth = options.width;
    co.pixelHeight = options.height;
    co.dataDir = options.dataDir;
    ctx_ = std::make_unique<Context>(std::move(co));
    ctx_->resources.SetRoots(Resources::DefaultRoots(executablePath));
    InstallGame(*ctx_, options);

    presenter_ = std::make_unique<Presenter>(*ctx_, nullptr);
    InstallShareCapture(*ctx_, *presenter_);
    Driver::Hooks hooks;
    // The lambdas below keep this raw pointer, so the presenter must outlive the driver; the
    // destructor resets the driver first.
    Presenter* presenter = presenter_.get();
    hooks.screenshot = [presenter](const std::string& file) { return presenter->Screenshot(file); };
    hooks.log = std::move(setup.log);
    hooks.stats = setup.stats;
    hooks.render = [presenter] { return presenter->DrawOffscreen(); };
    hooks.afterFrame = std::move(setup.afterFrame);
    driver_ = std::make_unique<Driver>(*ctx_, hooks);
    Driver* driver = driver_.get();
    // {"cmd":"render","frames":true} draws every frame offscreen (render times in "stats");
    // "verify":true also compares each damage-only frame with a full redraw.
    driver_->Register("render", [driver, presenter](const Driver::Json& r) -> Driver::Json {
        // Only the keys present in the command change a setting, so a bare render command just
        // reports the current state.
        if (r.contains("frames")) driver->SetRenderFrames(r.value("frames", false));
        if (r.contains("verify")) presenter->SetVerify(r.value("verify", false));
        auto& v = presenter->Verified();
        return {{"frames", driver->RenderFrames()},
                {"checked", v.frames},
                {"mismatches", v.mismatches},
                {"first", v.first}};
    });
    RegisterShellCommands(*driver_);
    RegisterHostCommands(*driver_);
    RegisterProfileCommands(*driver_);
}

// The driver and the presenter hold the Context: they go first.
HeadlessGame::~HeadlessGame() {
    driver_.reset();
    presenter_.reset();
    ctx_.reset();
}

bool HeadlessGame::Start() {
    return ctx_->scenes.Load(startScene_);
}

int HeadlessGame::RunScript(std::istream& in, std::ostream& out) {
    return RunDriverScript(*driver_, in, out);
}

}  // namespace tf
