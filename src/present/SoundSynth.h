#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tf {

// 16-bit mono PCM, ready to be written as a WAV file.
struct SynthSound {
    std::string path;
    bool music = false;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;

    double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

// Renders the game's sound effects and music tracks from code. Deterministic: the same path
// always gives the same samples. Effects start and end in silence; music tracks are whole bars
// long and wrap around without a click, so they loop seamlessly.
class SoundSynth {
  public:
    struct Entry {
        std::string path;
        bool music = false;
    };

    static constexpr int kEffectRate = 44100;
    // Calm, soft music loses nothing at half rate, and halves the files that are streamed.
    static constexpr int kMusicRate = 22050;

    // Every sound it can make, by resource path, effects first.
    static const std::vector<Entry>& Catalogue();
    // Nullopt for a path it does not know.
    static std::optional<SynthSound> Render(const std::string& path);
};

}  // namespace tf
