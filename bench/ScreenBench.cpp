// Frame costs of the real screens on the software renderer, as the window draws them: the classic
// game with a shape held over the board (its preview showing) while a line clear plays, the mode
// list, and the pause popup over a game; each at three phone sizes, as a full redraw and as the
// damage-only frames of a drag.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/GameSetup.h"
#include "app/HostCommands.h"
#include "app/Options.h"
#include "app/Presenter.h"
#include "app/ShellCommands.h"
#include "engine/Context.h"
#include "engine/render/SceneRenderer.h"

namespace tf {
namespace {

// A classic board: row 9 full but for its first cell, the rest a loose pattern; the tray holds a
// single cell (which completes row 9), a 2 x 2 square and a bar.
std::string PreparedBoard() {
    static const char* kColours[] = {"BLUE", "YELLOW", "BROWN", "GREEN", "ORANGE", "RED", "PURPLE"};
    std::string doc =
        "<resources><totalScore score=\"1800\" /><currentScore score=\"2460\" /><timerValue time=\"120\" />"
        "<currentMode modeId=\"1\" /><linesValue lines=\"0\" /><suggestedObject1 objectName=\"Dot1(Clone)\" "
        "/>"
        "<suggestedObject2 objectName=\"Square2(Clone)\" /><suggestedObject3 objectName=\"Bar2H(Clone)\" />";
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            bool filled = r == 9 ? c > 0 : r >= 5 && (r * 7 + c * 3) % 4 != 0;
            std::string colour = filled ? kColours[(r + c) % 7] : "NONE";
            doc += "<block row=\"" + std::to_string(r) + "\" col=\"" + std::to_string(c) +
                   "\"><color color=\"" + colour + "\" /></block>";
        }
    return doc + "</resources>";
}

enum class Screen { Game, Modes, Popup };

class Scene {
  public:
    Scene(Screen screen, int width, int height) {
        ContextOptions co;
        co.pixelWidth = width;
        co.pixelHeight = height;
        ctx = std::make_unique<Context>(std::move(co));
        ctx->resources.SetRoots(Resources::DefaultRoots("/proc/self/exe"));
        Options opt;
        opt.headless = true;
        InstallGame(*ctx, opt);
        ctx->scenes.Load(StartScene(opt));
        presenter = std::make_unique<Presenter>(*ctx, nullptr);
        driver = std::make_unique<Driver>(*ctx, Driver::Hooks{});
        RegisterShellCommands(*driver);
        RegisterHostCommands(*driver);
        Run({R"({"cmd":"pref.set","key":"Classic_playedBefore","int":1})",
             R"({"cmd":"until","screen":"MainScreenUI","timeout":10})", R"({"cmd":"frames","count":30})"});
        if (screen != Screen::Modes) OpenGame();
        if (screen == Screen::Popup) Run({R"({"cmd":"key","key":"back"})", R"({"cmd":"frames","count":40})"});
        presenter->DrawOffscreen();
    }
    void Run(const std::vector<std::string>& lines) {
        for (auto& line : lines) {
            auto answer = Driver::Json::parse(driver->ExecuteLine(line));
            if (!answer.value("ok", false)) {
                error = line + " -> " + answer.dump();
                return;
            }
        }
    }
    void OpenGame() {
        Driver::Json set = {{"cmd", "pref.set"}, {"key", "NewGameDataclassic"}, {"string", PreparedBoard()}};
        Run({set.dump(), R"({"cmd":"tap","path":"MainScreenUI/Modes/classic"})",
             R"({"cmd":"until","screen":"SelectBrixelModelPopup","timeout":2})",
             R"({"cmd":"frames","count":20})",
             R"({"cmd":"tap","path":"SelectBrixelModelPopup/Panel/Modes/classic"})",
             R"({"cmd":"until","screen":"GamePlayUI","timeout":3})", R"({"cmd":"frames","count":30})",
             // The single cell completes row 9: the clear and its particles play for a while.
             R"({"cmd":"drag","from":{"path":"objcontainer1"},"to":{"path":"Block_9_0"},"steps":8,"carry":"objcontainer1/Dot1(Clone)/blocksContainer/ColliderObject"})",
             R"({"cmd":"frames","count":3})",
             // The square is picked up and held over the board, its preview showing.
             R"({"cmd":"down","path":"objcontainer2"})", R"({"cmd":"move","path":"Block_3_4"})",
             R"({"cmd":"move","path":"Block_3_5"})"});
        held = true;
    }
    // One step of a drag: the held shape moves a little (game time advances one frame).
    void Nudge() {
        dx = -dx;
        Driver::Json move = {{"cmd", "move"}, {"x", 20.0 + dx}, {"y", 60.0}};
        driver->Execute(move);
    }

    std::unique_ptr<Context> ctx;
    std::unique_ptr<Presenter> presenter;
    std::unique_ptr<Driver> driver;
    std::string error;
    bool held = false;
    double dx = 6;
};

void Full(benchmark::State& state, Screen screen) {
    Scene scene(screen, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
    for (auto _ : state) scene.presenter->Draw(true);
    auto& stats = scene.presenter->Scene().LastFrame();
    state.counters["draws"] = stats.draws;
}

void DragDamage(benchmark::State& state, Screen screen) {
    Scene scene(screen, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
    double pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Nudge();
        state.ResumeTiming();
        scene.presenter->Draw();
        state.PauseTiming();
        for (auto& r : scene.presenter->Damage()) pixels += static_cast<double>(r.w) * r.h;
        state.ResumeTiming();
    }
    state.counters["damaged"] = benchmark::Counter(
        pixels / (static_cast<double>(state.range(0)) * state.range(1)), benchmark::Counter::kAvgIterations);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({720, 1280})->Args({1080, 2340})->Args({1440, 2560})->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Full, Game, Screen::Game)->Apply(Sizes);
BENCHMARK_CAPTURE(Full, Modes, Screen::Modes)->Apply(Sizes);
BENCHMARK_CAPTURE(Full, Popup, Screen::Popup)->Apply(Sizes);
BENCHMARK_CAPTURE(DragDamage, Game, Screen::Game)->Apply(Sizes);

}  // namespace
}  // namespace tf
