#pragma once
#include <string>
#include <string_view>

namespace tf {

// Every occurrence of `from` (non-empty) in `text` replaced by `to`.
inline std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    for (size_t pos; (pos = text.find(from, start)) != std::string_view::npos; start = pos + from.size()) {
        result += text.substr(start, pos - start);
        result += to;
    }
    result += text.substr(start);
    return result;
}

}  // namespace tf
