// Writes every synthesized sound as OUTDIR/<resource path>.wav.
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <filesystem>

#include "engine/audio/WavFile.h"
#include "present/SoundSynth.h"

// Renders the catalogue entries that --only selects and writes each as a WAV file, counting
// failures instead of stopping at the first.
int main(int argc, char** argv) {
    CLI::App app{"Renders the game's sound effects and music into WAV files"};
    std::string outDir;
    std::string only = "all";
    app.add_option("outdir", outDir, "Folder that receives audio/<name>.wav")->required();
    app.add_option("--only", only, "Which sounds to write")
        ->check(CLI::IsMember({"all", "effects", "music"}));
    CLI11_PARSE(app, argc, argv);

    int failures = 0;
    for (const auto& entry : tf::SoundSynth::Catalogue()) {
        // With "all" neither half holds, so nothing is skipped.
        if ((only == "effects" && entry.music) || (only == "music" && !entry.music)) continue;
        const auto sound = tf::SoundSynth::Render(entry.path);
        const auto file = (std::filesystem::path(outDir) / (entry.path + ".wav")).string();
        // The null test must come first, because the write dereferences sound.
        if (!sound || !tf::WavFile::WriteMono16(file, sound->samples, sound->sampleRate)) {
            ++failures;
            continue;
        }
        spdlog::info("{} {:.3f} s", file, sound->Seconds());
    }
    // Returning the count itself would be wrong: POSIX keeps eight bits, so 256 failures would
    // read as 0.
    return failures == 0 ? 0 : 1;
}
