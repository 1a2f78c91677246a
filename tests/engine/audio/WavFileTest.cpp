/*
 * Checks that encoded WAV data reads back, that lengths are worked out properly from unusual chunk
 * layouts, and that damaged headers are refused. Small helpers append fields to a byte vector, Fmt
 * builds the body of a format chunk and Riff wraps chunks with their tags and sizes, so a test can
 * spoil one value and leave the rest valid.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/WavFile.h"

namespace tf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Lowest byte first, as RIFF stores numbers: 0x0102 becomes 02 01 00 00.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}

// Reads exactly four characters, so shorter names need padding, as in "fmt " with its space.
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(tag[i]));
}

// A RIFF file assembled from chunks, for headers the encoder never writes.
Bytes Riff(const std::vector<std::pair<std::string, Bytes>>& chunks) {
    Bytes body;
    PutTag(body, "WAVE");
    for (const auto& [id, data] : chunks) {
        PutTag(body, id.c_str());
        Put32(body, std::uint32_t(data.size()));
        body.insert(body.end(), data.begin(), data.end());
        // The pad byte is left out of the chunk's own size but counted in the RIFF size below.
        if (data.size() % 2) body.push_back(0);
    }
    Bytes out;
    PutTag(out, "RIFF");
    Put32(out, std::uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Gives the 16-byte body. Channels and bits are written as one byte and a zero, so both must stay
// below 256.
Bytes Fmt(int tag, int channels, int rate, int bits) {
    Bytes f{std::uint8_t(tag), std::uint8_t(tag >> 8), std::uint8_t(channels), 0};
    Put32(f, std::uint32_t(rate));
    // Bytes per frame: 2 channels of 32 bits give 8, and 48000 Hz then gives 384000 bytes per
    // second.
    const int align = channels * bits / 8;
    Put32(f, std::uint32_t(rate * align));
    f.push_back(std::uint8_t(align)), f.push_back(0), f.push_back(std::uint8_t(bits)), f.push_back(0);
    return f;
}

TEST(WavFile, EncodedMonoReadsBackWithItsLength) {
    const std::vector<std::int16_t> samples(11025, 1000);
    const auto format = WavFile::ParseFormat(WavFile::EncodeMono16(samples, 22050));
    ASSERT_TRUE(format);
    EXPECT_EQ(format->channels, 1);
    EXPECT_EQ(format->sampleRate, 22050);
    EXPECT_EQ(format->bitsPerSample, 16);
    // 11025 samples of 2 bytes; the match with the sample rate is a coincidence.
    EXPECT_EQ(format->dataBytes, 22050u);
    EXPECT_DOUBLE_EQ(format->Seconds(), 0.5);
}

TEST(WavFile, LengthCountsFramesOfEveryChannelAndSkipsOtherChunks) {
    // Stereo float at 48 kHz behind an odd-sized LIST chunk (padded to even, as RIFF requires).
    const auto format = WavFile::ParseFormat(
        Riff({{"LIST", Bytes(7, 'x')}, {"fmt ", Fmt(3, 2, 48000, 32)}, {"data", Bytes(48000 * 8 / 4, 0)}}));
    ASSERT_TRUE(format);
    EXPECT_EQ(format->channels, 2);
    // 96000 data bytes at 8 per frame are 12000 frames, a quarter of 48000.
    EXPECT_DOUBLE_EQ(format->Seconds(), 0.25);
}

TEST(WavFile, DataClaimingMoreThanTheFileHoldsIsCutToWhatIsThere) {
    Bytes bytes = Riff({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", Bytes(800, 0)}});
    // Streamed recordings leave the data length at its maximum.
    const std::size_t lengthAt = bytes.size() - 800 - 4;
    // The data chunk comes last, so its size field is the four bytes just before the final 800.
    for (int i = 0; i < 4; ++i) bytes[lengthAt + std::size_t(i)] = 0xFF;
    const auto format = WavFile::ParseFormat(bytes);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->dataBytes, 800u);
    // 800 bytes are 400 frames of 2 bytes, at 8000 Hz.
    EXPECT_DOUBLE_EQ(format->Seconds(), 0.05);
}

TEST(WavFile, BadHeadersAreRefusedWithoutCrashing) {
    const Bytes good = WavFile::EncodeMono16(std::vector<std::int16_t>(100, 0), 8000);
    Bytes oversized = Riff({{"fmt ", Fmt(1, 1, 8000, 16)}, {"LIST", Bytes(4, 0)}});
    // The last eight bytes are the LIST size and its four data bytes; this overwrites the size
    // with 0x7F7F7F7F, far beyond the end.
    for (std::size_t i = oversized.size() - 8; i < oversized.size() - 4; ++i) oversized[i] = 0x7F;
    const std::vector<std::pair<const char*, Bytes>> cases{
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"truncated header", Bytes(good.begin(), good.begin() + 20)},
        {"no data chunk", Riff({{"fmt ", Fmt(1, 1, 8000, 16)}})},
        {"data before format", Riff({{"data", Bytes(16, 0)}, {"fmt ", Fmt(1, 1, 8000, 16)}})},
        {"compressed samples", Riff({{"fmt ", Fmt(0x55, 1, 8000, 16)}, {"data", Bytes(16, 0)}})},
        {"no channels", Riff({{"fmt ", Fmt(1, 0, 8000, 16)}, {"data", Bytes(16, 0)}})},
        {"no sample rate", Riff({{"fmt ", Fmt(1, 1, 0, 16)}, {"data", Bytes(16, 0)}})},
        {"short format chunk", Riff({{"fmt ", Bytes(6, 1)}, {"data", Bytes(16, 0)}})},
        {"chunk longer than the file", oversized},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(WavFile::ParseFormat(bytes)) << name;
}

TEST(WavFile, WritesIntoNewFoldersAndReadsTheFileBack) {
    const auto dir = std::filesystem::temp_directory_path() / ("tenfold-wav-" + std::to_string(::getpid()));
    // Neither subfolder exists yet, so WriteMono16 has to create them.
    const auto file = (dir / "audio" / "nested" / "tone.wav").string();
    ASSERT_TRUE(WavFile::WriteMono16(file, std::vector<std::int16_t>(4410, 7), 44100));
    const auto format = WavFile::ReadFormat(file);
    ASSERT_TRUE(format);
    EXPECT_DOUBLE_EQ(format->Seconds(), 0.1);
    EXPECT_FALSE(WavFile::ReadFormat((dir / "missing.wav").string()));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tf
