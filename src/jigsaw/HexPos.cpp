/*
 * Converts board coordinates between text and numbers and splits the level texts into parts.
 * Parsing is strict: a pair is returned only when both halves are complete numbers.
 */
#include "jigsaw/HexPos.h"

#include <charconv>
#include <vector>

namespace tf::jigsaw {

namespace {
// Four characters at most keep the value within 9999, so it cannot overflow. The end test rejects
// "12a", and from_chars accepts a minus sign, so negative values need their own test.
std::optional<int> ParseNumber(std::string_view s) {
    if (s.empty() || s.size() > 4) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}
}  // namespace

std::optional<HexPos> ParsePair(std::string_view text) {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto x = ParseNumber(text.substr(0, comma));
    // Takes everything after the first comma, so "1,2,3" fails here on "2,3".
    auto y = ParseNumber(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return HexPos{*x, *y};
}

std::string FormatPair(HexPos p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

std::vector<std::string> SplitText(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        // The last part is stored before leaving, so the result has at least one entry: "" gives
        // one empty part and "a|" gives "a" and "".
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

}  // namespace tf::jigsaw
