/*
 * Checks the synthesized game sounds by measuring their samples: level, length, silence at the
 * edges, loop seam, pitch direction and likeness to one another. Most tests walk kSoundTable and
 * fetch each sound through a shared cache, so the order in which tests run does not matter. The
 * last two tests cover files: a round trip through the WAV writer and the audio backend, and a
 * comparison of the stored effects with freshly made ones.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "present/SoundSynth.h"

namespace tf {
namespace {

// The sound table: every resource the game plays, and whether it is music.
const std::vector<std::pair<std::string, bool>> kSoundTable{
    {"audio/bg5", true},
    {"audio/bg3", true},
    {"audio/bg4", true},
    {"audio/bg2", true},
    {"audio/bg1", true},
    {"audio/button1", false},
    {"audio/button2", false},
    {"audio/button3", false},
    {"audio/coin", false},
    {"audio/crash", false},
    {"audio/singleLine", false},
    {"audio/doubleLine", false},
    {"audio/placeBlock", false},
    {"audio/blocktap", false},
    {"audio/blockBack", false},
    {"audio/multiLine", false},
    {"audio/gameOver", false},
    {"audio/newrecord", false},
    {"audio/clear", false},
    {"audio/combo_5_good", false},
    {"audio/combo_7_excellent", false},
    {"audio/combo_11_unbelivable", false},
    {"audio/readygo", false},
    {"audio/clear_row", false},
    {"audio/brick_stop", false},
    {"audio/end_game", false},
};

// The largest positive 16-bit sample, so levels come out as fractions of 1.
constexpr double kFullScale = 32767.0;

// Each sound is rendered once per test program, when a test first asks for it: the music takes a
// moment, and most tests read the same sounds.
const SynthSound& Sound(const std::string& path) {
    // Inserting into a std::map leaves references to its other elements valid, so a test may hold
    // two sounds at once, as the pairwise comparison does.
    static std::map<std::string, SynthSound> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        auto sound = SoundSynth::Render(path);
        EXPECT_TRUE(sound) << path;
        // A failed render is stored as an empty sound, so the failure is reported on the first
        // request and not rendered again.
        it = cache.emplace(path, sound ? std::move(*sound) : SynthSound{}).first;
    }
    return it->second;
}

// Gives the loudest sample in decibels below full scale: a peak of 16384 is about -6.02 dB. Pure
// silence gives minus infinity, which fails the lower level limit.
double PeakDb(const SynthSound& s) {
    int peak = 0;
    for (std::int16_t x : s.samples) peak = std::max(peak, std::abs(int(x)));
    return 20.0 * std::log10(peak / kFullScale);
}

// Root mean square as a fraction of full scale. The stretch from `from` to `from + count` must lie
// inside the samples, and `count` must not be zero because it divides the sum.
double Rms(const SynthSound& s, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) sum += double(s.samples[i]) * s.samples[i];
    return std::sqrt(sum / double(count)) / kFullScale;
}

// The strongest semitone (MIDI 40..100) in a Hann-windowed stretch, by Goertzel filters.
double DominantHz(const SynthSound& s, double from, double to) {
    // Seconds become sample positions here. The stretch must lie within the sound and hold more
    // than one sample, since the window divides by count - 1.
    const auto first = std::size_t(from * s.sampleRate), count = std::size_t((to - from) * s.sampleRate);
    double bestHz = 0.0, bestPower = -1.0;
    for (int note = 40; note <= 100; ++note) {
        // Equal temperament around note 69 at 440 Hz: note 81 is twelve semitones higher and gives
        // 880 Hz.
        const double hz = 440.0 * std::pow(2.0, (note - 69) / 12.0);
        const double coeff = 2.0 * std::cos(2.0 * M_PI * hz / s.sampleRate);
        double q1 = 0.0, q2 = 0.0;
        for (std::size_t k = 0; k < count; ++k) {
            // The window falls to zero at both ends, so cutting a stretch out of a longer sound
            // does not smear its energy over neighbouring notes.
            const double window = 0.5 - 0.5 * std::cos(2.0 * M_PI * double(k) / double(count - 1));
            const double q0 = coeff * q1 - q2 + window * s.samples[first + k];
            q2 = q1, q1 = q0;
        }
        // The last two filter states are enough to give the power at this frequency; no complex
        // arithmetic is needed.
        const double power = q1 * q1 + q2 * q2 - coeff * q1 * q2;
        // Strictly greater, so the lower note wins a tie. Starting from -1 means even silence
        // yields a note, the lowest one.
        if (power > bestPower) bestPower = power, bestHz = hz;
    }
    return bestHz;
}

TEST(SoundSynth, MakesEverySoundOfTheTableAndNothingUnknown) {
    ASSERT_EQ(kSoundTable.size(), 26u);
    // Equal sizes together with the lookups below mean the catalogue has no entry beyond the
    // table, whose paths are all different.
    EXPECT_EQ(SoundSynth::Catalogue().size(), kSoundTable.size());
    for (const auto& [path, music] : kSoundTable) {
        // A plain copy for the lambda, because C++17 does not let a lambda capture a structured
        // binding.
        const std::string wanted = path;
        const auto entry = std::find_if(SoundSynth::Catalogue().begin(), SoundSynth::Catalogue().end(),
                                        [&](const SoundSynth::Entry& e) { return e.path == wanted; });
        ASSERT_NE(entry, SoundSynth::Catalogue().end()) << path;
        EXPECT_EQ(entry->music, music) << path;
    }
    EXPECT_FALSE(SoundSynth::Render("audio/none"));
    EXPECT_FALSE(SoundSynth::Render(""));
}

TEST(SoundSynth, EverySoundHasASensibleLengthAndLevelWithoutClipping) {
    for (const auto& [path, music] : kSoundTable) {
        const SynthSound& s = Sound(path);
        if (music) {
            EXPECT_EQ(s.sampleRate, SoundSynth::kMusicRate) << path;
            EXPECT_GE(s.Seconds(), 20.0) << path;
            EXPECT_LE(s.Seconds(), 60.0) << path;
        } else {
            EXPECT_EQ(s.sampleRate, SoundSynth::kEffectRate) << path;
            EXPECT_GE(s.Seconds(), 0.05) << path;
            EXPECT_LE(s.Seconds(), 3.0) << path;
        }
        // The peak must lie between about 50% and 94% of full scale.
        EXPECT_GT(PeakDb(s), -6.0) << path;
        EXPECT_LT(PeakDb(s), -0.5) << path;
        EXPECT_EQ(std::count_if(s.samples.begin(), s.samples.end(),
                                [](std::int16_t x) { return std::abs(x) >= 32767; }),
                  0)
            << path;
    }
}

TEST(SoundSynth, EffectsStartAndEndInSilence) {
    for (const auto& [path, music] : kSoundTable) {
        if (music) continue;
        const SynthSound& s = Sound(path);
        // Samples in one millisecond, rounded down. The checks below use the last 5 ms and the
        // first quarter of a millisecond.
        const std::size_t ms = std::size_t(s.sampleRate / 1000);
        EXPECT_LE(std::abs(s.samples.front()), 30) << path;
        EXPECT_LE(std::abs(s.samples.back()), 30) << path;
        EXPECT_LT(Rms(s, s.samples.size() - 5 * ms, 5 * ms), 0.002) << path << " fades out";
        EXPECT_LT(Rms(s, 0, ms / 4), 0.05) << path << " rises from nothing";
    }
}

TEST(SoundSynth, MusicWrapsAroundWithoutAClick) {
    for (const auto& [path, music] : kSoundTable) {
        if (!music) continue;
        const auto& x = Sound(path).samples;
        const std::size_t n = x.size();
        // At the seam the signal may move no more than it does from sample to sample just around it.
        int neighbourhood = 0;
        // Takes the steepest of the 63 steps at each end. The lowest index read is n - 64, so the
        // track needs at least 64 samples.
        for (std::size_t i = 1; i < 64; ++i) {
            neighbourhood =
                std::max({neighbourhood, std::abs(x[i] - x[i - 1]), std::abs(x[n - i] - x[n - i - 1])});
        }
        const int seam = std::abs(x.front() - x.back());
        // If the steepest nearby step is 100, the seam may jump by up to 216. The constant 16
        // keeps very quiet surroundings from making the limit too tight.
        EXPECT_LE(seam, 2 * neighbourhood + 16) << path;
        // An absolute cap of about 1638 steps, so a rough neighbourhood cannot excuse a loud jump.
        EXPECT_LT(seam, 0.05 * kFullScale) << path;
        EXPECT_GT(Rms(Sound(path), 0, 4096), 0.005) << path << " is already sounding at the loop point";
    }
}

TEST(SoundSynth, DistinctSoundsAreNotCopiesOfEachOther) {
    for (std::size_t a = 0; a < kSoundTable.size(); ++a) {
        for (std::size_t b = a + 1; b < kSoundTable.size(); ++b) {
            const auto& x = Sound(kSoundTable[a].first).samples;
            const auto& y = Sound(kSoundTable[b].first).samples;
            // Normalized correlation over the shorter of the two lengths. A copy scores about 1
            // even when it is louder or softer, because the scale cancels out, and a sound that
            // merely begins with another one is caught as well. The two are compared without any
            // time shift.
            double xy = 0.0, xx = 0.0, yy = 0.0;
            for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
                xy += double(x[i]) * y[i], xx += double(x[i]) * x[i], yy += double(y[i]) * y[i];
            }
            // The added 1.0 keeps the division defined when one of the sounds is silent over the
            // shared stretch.
            EXPECT_LT(xy / std::sqrt(xx * yy + 1.0), 0.9)
                << kSoundTable[a].first << " and " << kSoundTable[b].first;
        }
    }
}

TEST(SoundSynth, PitchMovesTheWayEachSoundMeans) {
    // Each case compares the strongest note in two windows of equal length. For audio/singleLine
    // these are 0.005 to 0.055 s and 0.15 to 0.20 s.
    struct Case {
        const char* path;
        double early, late;  // window starts, seconds
        double window;
        bool rises;
    };
    const std::vector<Case> cases{
        {"audio/singleLine", 0.005, 0.15, 0.05, true}, {"audio/doubleLine", 0.005, 0.2, 0.05, true},
        {"audio/multiLine", 0.005, 0.31, 0.04, true},  {"audio/gameOver", 0.05, 1.0, 0.2, false},
        {"audio/readygo", 0.02, 1.02, 0.08, true},     {"audio/blockBack", 0.015, 0.17, 0.05, false},
        {"audio/button3", 0.003, 0.045, 0.015, true},
    };
    for (const Case& c : cases) {
        const SynthSound& s = Sound(c.path);
        const double early = DominantHz(s, c.early, c.early + c.window);
        const double late = DominantHz(s, c.late, c.late + c.window);
        if (c.rises) {
            // DominantHz answers in whole semitones, each a factor of about 1.059, so a factor of
            // 1.1 demands a move of at least two.
            EXPECT_GT(late, early * 1.1) << c.path;
        } else {
            EXPECT_LT(late, early / 1.1) << c.path;
        }
    }
}

TEST(SoundSynth, BiggerClearsAndCombosRingLonger) {
    for (const auto& set :
         {std::vector<std::string>{"audio/singleLine", "audio/doubleLine", "audio/multiLine"},
          std::vector<std::string>{"audio/combo_5_good", "audio/combo_7_excellent",
                                   "audio/combo_11_unbelivable"}}) {
        EXPECT_LT(Sound(set[0]).Seconds(), Sound(set[1]).Seconds()) << set[0];
        EXPECT_LT(Sound(set[1]).Seconds(), Sound(set[2]).Seconds()) << set[1];
    }
}

TEST(SoundSynth, RendersTheSameSamplesEveryTime) {
    for (const char* path : {"audio/crash", "audio/clear", "audio/bg2"}) {
        // The left side is a new render and the right side the cached one, so any state or
        // randomness carried between renders would show up here.
        EXPECT_EQ(SoundSynth::Render(path)->samples, Sound(path).samples) << path;
    }
}

TEST(SoundSynth, WrittenFilesLoadWithTheirLengths) {
    // The process id keeps test programs running at the same time out of each other's directory.
    // Nothing here creates it, so the test relies on WriteMono16 to make the folders.
    const auto dir = std::filesystem::temp_directory_path() / ("tenfold-synth-" + std::to_string(::getpid()));
    NullAudioBackend audio;
    for (const auto& [path, music] : kSoundTable) {
        // One track stands for all five: they are written alike, and rendering costs.
        if (music && path != "audio/bg1") continue;
        const SynthSound& sound = Sound(path);
        const auto file = (dir / (path + ".wav")).string();
        ASSERT_TRUE(WavFile::WriteMono16(file, sound.samples, sound.sampleRate)) << file;
        ASSERT_TRUE(audio.LoadSound(path, file, music)) << path;
        EXPECT_DOUBLE_EQ(audio.Find(path)->seconds, sound.Seconds()) << path;
        EXPECT_EQ(audio.Find(path)->music, music) << path;
    }
    std::filesystem::remove_all(dir);
}

// The effects ship as files under data/; they must be what the code makes today.
TEST(SoundSynth, CommittedEffectsMatchTheSynthesizer) {
    for (const auto& [path, music] : kSoundTable) {
        if (music) continue;
        const std::string file = std::string(TENFOLD_SOURCE_DATA_DIR) + "/" + path + ".wav";
        SDL_AudioSpec format{};
        Uint8* bytes = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(file.c_str(), &format, &bytes, &length), nullptr)
            << file << " is missing: run tenfold_synth --only effects data";
        // The samples are copied out so that SDL's buffer can be freed before an assertion below
        // may leave the test. The length is in bytes, two per sample.
        const std::vector<std::int16_t> committed(reinterpret_cast<std::int16_t*>(bytes),
                                                  reinterpret_cast<std::int16_t*>(bytes) + length / 2);
        SDL_FreeWAV(bytes);
        const auto& made = Sound(path).samples;
        ASSERT_EQ(committed.size(), made.size())
            << path << " is stale: run tenfold_synth --only effects data";
        int worst = 0;
        // The sizes were asserted equal above, so one index is valid for both.
        for (std::size_t i = 0; i < made.size(); ++i)
            worst = std::max(worst, std::abs(committed[i] - made[i]));
        // One step of rounding may differ between compilers; anything more is a changed sound.
        EXPECT_LE(worst, 1) << path << " is stale: run tenfold_synth --only effects data";
    }
}

}  // namespace
}  // namespace tf
