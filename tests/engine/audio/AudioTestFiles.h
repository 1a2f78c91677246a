/*
 * Writes mono 440 Hz tones as 16-bit WAV files into a temp folder, so that audio tests can load
 * real files whose lengths they choose.
 */
#pragma once
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/audio/WavFile.h"

namespace tf::test {

// A folder of short sine WAVs of exact lengths, removed with the object.
class AudioTestFiles {
  public:
    // The process id keeps test processes that run at the same time out of each other's folders.
    explicit AudioTestFiles(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("tenfold-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    ~AudioTestFiles() {
        // The error_code overload reports failure instead of throwing, which would end the program
        // from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string Tone(const std::string& name, double seconds, int rate = 22050) const {
        // Rounded to whole samples: 0.2 s at 22050 Hz gives 4410.
        std::vector<std::int16_t> samples(std::size_t(std::lround(seconds * rate)));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = std::int16_t(8000.0 * std::sin(2.0 * 3.14159265 * 440.0 * double(i) / rate));
        }
        const std::string file = Path(name);
        WavFile::WriteMono16(file, samples, rate);
        return file;
    }
    std::string Path(const std::string& name) const { return (dir_ / (name + ".wav")).string(); }
    const std::filesystem::path& Dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

}  // namespace tf::test
