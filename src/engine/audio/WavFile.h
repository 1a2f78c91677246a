#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tf {

// What a RIFF/WAVE header says about its sample data.
struct WavFormat {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    std::uint32_t dataBytes = 0;

    double Seconds() const;
};

// Reads WAV headers without decoding the samples (music files are long and only their length is
// wanted), and writes the 16-bit mono PCM files the sound generator produces.
class WavFile {
  public:
    // Nullopt, with a log line, when the file is missing, unreadable or not a PCM/float WAV.
    static std::optional<WavFormat> ReadFormat(const std::string& file);
    static std::optional<WavFormat> ParseFormat(const std::vector<std::uint8_t>& bytes);

    static std::vector<std::uint8_t> EncodeMono16(const std::vector<std::int16_t>& samples, int sampleRate);
    // Creates missing parent folders. False, with a log line, when the file cannot be written.
    static bool WriteMono16(const std::string& file, const std::vector<std::int16_t>& samples,
                            int sampleRate);
};

}  // namespace tf
