#include "app/WebHost.h"

#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>
#include <spdlog/spdlog.h>

#include "app/DesktopHost.h"
#include "app/Driver.h"
#include "app/FrameStats.h"
#include "app/ShellCommands.h"
#include "core/CurrentGame.h"
#include "engine/Context.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "present/AudioManager.h"
#include "present/LocalizationManager.h"
#include "present/SoundSynth.h"

namespace tf {

WebHost* WebHost::instance_ = nullptr;

WebHost::WebHost(Context& ctx, DesktopHost& host, FrameStats* stats) : ctx_(ctx), host_(host), stats_(stats) {
    instance_ = this;
}

WebHost::~WebHost() {
    instance_ = nullptr;
}

std::string WebHost::Query(const std::string& line) {
    if (!driver_) {
        driver_ = std::make_unique<Driver>(ctx_, Driver::Hooks{});
        RegisterShellCommands(*driver_);
        driver_->Register("point", [this](const Driver::Json& r) -> Driver::Json {
            Vec2 p;
            std::string error;
            if (!driver_->ResolvePoint(r, p, error)) return ErrorAnswer(error);
            Vec2 px = ctx_.canvas.CanvasToScreen(p);
            int w = 1, h = 1;
            SDL_GetWindowSize(host_.Window(), &w, &h);
            return {{"x", px.x * w / ctx_.canvas.pixelWidth}, {"y", px.y * h / ctx_.canvas.pixelHeight}};
        });
    }
    Driver::Json request = Driver::Json::parse(line, nullptr, false);
    if (request.is_object() && request.contains("cmd") && request["cmd"] == "canvas")
        return Driver::Json{
            {"ok", true}, {"width", ctx_.canvas.pixelWidth}, {"height", ctx_.canvas.pixelHeight}}
            .dump();
    std::string cmd =
        request.is_object() && request["cmd"].is_string() ? request["cmd"].get<std::string>() : "";
    // Anything that would play frames or touch the game belongs to the real page's input.
    if (cmd != "node" && cmd != "screens" && cmd != "find" && cmd != "pref.get" && cmd != "point")
        return ErrorAnswer("not a read-only command: '" + cmd + "'").dump();
    return driver_->Execute(request).dump();
}

void WebHost::Run(std::chrono::steady_clock::time_point processStart) {
    start_ = processStart;
    last_ = std::chrono::steady_clock::now();
    // Each commit asks the page for a mirror; the page coalesces them into one store write.
    ctx_.prefs().onCommitted = [] {
        EM_ASM({
            if (Module.tenfoldSyncSoon) Module.tenfoldSyncSoon();
        });
    };
    for (const auto& entry : SoundSynth::Catalogue())
        if (entry.music && !ctx_.resources.FindFile(entry.path, {".wav", ".ogg"}))
            musicToRender_.push_back(entry.path);
    SDL_ShowWindow(host_.Window());
    EM_ASM({
        if (Module.tenfoldStarted) Module.tenfoldStarted();
    });
    // 0 frames a second: the browser's animation frames pace the loop, so nothing here waits.
    emscripten_set_main_loop_arg(&WebHost::Frame, this, 0, 1);
    __builtin_unreachable();
}

void WebHost::Frame(void* self) {
    static_cast<WebHost*>(self)->Step();
}

void WebHost::Step() {
    if (stopped_) return;
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    host_.Step(dt);
    if (!presentedOnce_) {
        presentedOnce_ = true;
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
        if (stats_) stats_->SetFirstFrame(ms);
        spdlog::info("first frame presented {:.1f} ms after start", ms);
        if (auto* deferred = dynamic_cast<DeferredAudioBackend*>(&ctx_.audio());
            deferred && !deferred->Attached())
            deferred->OpenOnFirstSound([] { return CreateAudioBackend(false); });
    }
    ++frames_;
    if (frames_ % 30 == 1) {
        // The page fetches the Chinese font only for Chinese: it follows the language the player picks.
        int chinese = LocalizationManager::Instance().languageType() != LanguageType::English ? 1 : 0;
        if (chinese != chinese_) {
            chinese_ = chinese;
            EM_ASM(
                {
                    if (Module.tenfoldLanguage) Module.tenfoldLanguage($0);
                },
                chinese);
        }
    }
    // One track at a time, once the first screen has settled: the page never waits for all of them.
    if (!musicToRender_.empty() && frames_ > 90 && frames_ % 20 == 0) RenderOneTrack();
    if (host_.Closing() || ctx_.ExitRequested()) {
        // A page cannot close itself: the game has saved; say so and stop drawing.
        stopped_ = true;
        Flush();
        emscripten_cancel_main_loop();
        EM_ASM({
            if (Module.tenfoldStopped) Module.tenfoldStopped();
        });
    }
}

void WebHost::RenderOneTrack() {
    std::string path = musicToRender_.front();
    musicToRender_.erase(musicToRender_.begin());
    auto t0 = std::chrono::steady_clock::now();
    auto sound = SoundSynth::Render(path);
    std::string file = "/music/" + path + ".wav";
    EM_ASM({ FS.mkdirTree('/music/audio'); });
    if (!sound || !WavFile::WriteMono16(file, sound->samples, sound->sampleRate) ||
        !AudioManager::Instance().AddLateSound(path, file)) {
        spdlog::warn("web: the music track {} could not be made", path);
        return;
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    spdlog::info("web: rendered {} ({:.1f} s of music) in {:.0f} ms", path, sound->Seconds(), ms);
}

void WebHost::Flush() {
    // A hidden or closing page runs no further frame: the game in progress saves now, as the
    // desktop's focus loss and quit make it do, or a move whose save is still due is lost.
    CurrentGame::Save();
    ctx_.prefs().Commit();
    EM_ASM({
        if (Module.tenfoldSyncNow) Module.tenfoldSyncNow();
    });
}

void WebHost::SyncFailed() {
    spdlog::warn("web: the browser did not store the saves folder");
    if (syncProblemShown_) return;
    syncProblemShown_ = true;
    if (ctx_.prefs().onSaveProblem) ctx_.prefs().onSaveProblem();
}

void WebHost::SyncSucceeded() {
    if (syncProblemShown_) spdlog::info("web: the saves folder is stored again");
    syncProblemShown_ = false;
}

void WebHost::Back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

}  // namespace tf

// Called by the page (web/shell.html).
extern "C" {
EMSCRIPTEN_KEEPALIVE void tenfold_web_flush() {
    if (auto* h = tf::WebHost::Instance()) h->Flush();
}
EMSCRIPTEN_KEEPALIVE void tenfold_web_sync_result(int ok) {
    if (auto* h = tf::WebHost::Instance()) ok ? h->SyncSucceeded() : h->SyncFailed();
}
EMSCRIPTEN_KEEPALIVE const char* tenfold_web_query(const char* line) {
    static std::string answer;
    auto* h = tf::WebHost::Instance();
    answer = h ? h->Query(line ? line : "") : std::string(R"({"ok":false,"error":"not started"})");
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE void tenfold_web_back() {
    if (auto* h = tf::WebHost::Instance()) h->Back();
}
}

#endif
