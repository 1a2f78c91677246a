#include "engine/audio/WavFile.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tf {

namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
constexpr int kFormatExtensible = 0xFFFE;

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

int Le16(const std::uint8_t* p) {
    return int(p[0]) | int(p[1]) << 8;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

bool ReadBytes(std::istream& in, std::uint8_t* dst, std::size_t n) {
    in.read(reinterpret_cast<char*>(dst), std::streamsize(n));
    return in.gcount() == std::streamsize(n);
}

// Walks the chunk list up to "data"; `size` bounds a data chunk that claims more than the file holds
// (streamed recordings leave the length at its maximum).
std::optional<WavFormat> Parse(std::istream& in, std::uint64_t size, std::string& why) {
    std::array<std::uint8_t, 12> riff{};
    if (!ReadBytes(in, riff.data(), riff.size()) || std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
        std::string(riff.begin() + 8, riff.end()) != "WAVE") {
        why = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::optional<WavFormat> format;
    std::array<std::uint8_t, 8> head{};
    while (ReadBytes(in, head.data(), head.size())) {
        const std::string id(head.begin(), head.begin() + 4);
        const std::uint32_t length = Le32(head.data() + 4);
        const auto body = std::uint64_t(in.tellg());
        if (id == "data") {
            if (!format || format->channels <= 0 || format->sampleRate <= 0 || format->blockAlign <= 0) {
                why = "missing or invalid format chunk";
                return std::nullopt;
            }
            format->dataBytes = std::uint32_t(std::min<std::uint64_t>(length, size - std::min(size, body)));
            return format;
        }
        if (id == "fmt ") {
            std::array<std::uint8_t, 16> fmt{};
            if (length < fmt.size() || !ReadBytes(in, fmt.data(), fmt.size())) break;
            const int tag = Le16(fmt.data());
            if (tag != kFormatPcm && tag != kFormatFloat && tag != kFormatExtensible) {
                why = "unsupported sample encoding " + std::to_string(tag);
                return std::nullopt;
            }
            format = WavFormat{Le16(fmt.data() + 2), int(Le32(fmt.data() + 4)), Le16(fmt.data() + 14),
                               Le16(fmt.data() + 12), 0};
        }
        in.seekg(std::streamoff(body + length + (length & 1u)));
        if (!in) break;
    }
    why = "no sample data";
    return std::nullopt;
}

}  // namespace

double WavFormat::Seconds() const {
    if (sampleRate <= 0 || blockAlign <= 0) return 0.0;
    return double(dataBytes / std::uint32_t(blockAlign)) / double(sampleRate);
}

std::optional<WavFormat> WavFile::ReadFormat(const std::string& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        spdlog::error("Cannot read sound file {}", file);
        return std::nullopt;
    }
    std::string why;
    auto format = Parse(in, size, why);
    if (!format) spdlog::error("Sound file {} is unusable: {}", file, why);
    return format;
}

std::optional<WavFormat> WavFile::ParseFormat(const std::vector<std::uint8_t>& bytes) {
    std::istringstream in(std::string(bytes.begin(), bytes.end()), std::ios::binary);
    std::string why;
    auto format = Parse(in, bytes.size(), why);
    if (!format) spdlog::warn("Unusable WAV data: {}", why);
    return format;
}

std::vector<std::uint8_t> WavFile::EncodeMono16(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, 1);
    Put32(out, std::uint32_t(sampleRate));
    Put32(out, std::uint32_t(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : samples) Put16(out, std::uint16_t(s));
    return out;
}

bool WavFile::WriteMono16(const std::string& file, const std::vector<std::int16_t>& samples, int sampleRate) {
    std::error_code ec;
    const auto parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const auto bytes = EncodeMono16(samples, sampleRate);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (ec || !out) {
        spdlog::error("Cannot write sound file {}", file);
        return false;
    }
    return true;
}

}  // namespace tf
