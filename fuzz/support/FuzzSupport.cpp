/*
 * Builds a headless game for the fuzz targets and plays it at a fixed sixtieth of a second per
 * tick. GameContext comes first, then OpenModeList loads the main scene in that Context, and
 * Frames plays on from there. Split cuts raw input into fields, and Fail ends the process with
 * abort so that a finding cannot pass unnoticed.
 */
#include "support/FuzzSupport.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>

#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/Context.h"
#include "ui/UIManager.h"

namespace tf::fuzz {

void Quiet() {
    // TENFOLD_FUZZ_LOG=1 keeps them, to see what a reader made of one input.
    if (!std::getenv("TENFOLD_FUZZ_LOG")) spdlog::set_level(spdlog::level::off);
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

std::vector<std::string> Split(std::string_view input, std::string_view separator, size_t parts) {
    std::vector<std::string> out;
    // With parts = 3 and "\n", the input "a\nb" gives "a", "b" and an empty piece added by resize.
    // Separators beyond the limit stay inside the last piece.
    while (out.size() + 1 < parts) {
        size_t at = input.find(separator);
        if (at == std::string_view::npos) break;
        out.emplace_back(input.substr(0, at));
        input.remove_prefix(at + separator.size());
    }
    out.emplace_back(input);
    out.resize(parts);
    return out;
}

std::unique_ptr<Context> GameContext(const std::vector<std::string>& roots) {
    auto ctx = std::make_unique<Context>();
    ctx->resources.SetRoots(roots.empty() ? Resources::DefaultRoots("/proc/self/exe") : roots);
    Options options;
    options.headless = true;
    options.lang = "en";
    InstallGame(*ctx, options);
    return ctx;
}

bool OpenModeList(Context& ctx) {
    if (!ctx.scenes.Load("MainScene")) return false;
    for (int i = 0; i < 120; ++i) {
        ctx.Tick(1.0 / 60.0);
        UIManager* ui = UIManager::Find();
        if (ui && ui->CurrentScreen() && ui->CurrentScreen()->ID == UIScreens::MainScreenUI) return true;
    }
    return false;
}

void Frames(Context& ctx, int count) {
    for (int i = 0; i < count; ++i) ctx.Tick(1.0 / 60.0);
}

}  // namespace tf::fuzz
