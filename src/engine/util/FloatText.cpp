/*
 * Turns doubles into text and back without losing a bit. The standard charconv functions do the
 * work where the macro below allows, and snprintf and strtod do it elsewhere. FormatDouble also
 * drops to the fallback if to_chars reports an error.
 */
#include "engine/util/FloatText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

// libc++ gained floating-point to_chars in 14 and from_chars later still.
#if defined(_LIBCPP_VERSION)
#define TF_FLOAT_CHARCONV 0
#else
// The check must stay below the includes, since a standard header is what defines _LIBCPP_VERSION.
#define TF_FLOAT_CHARCONV 1
#endif

namespace tf {

namespace floattext {

std::string FallbackFormat(double value) {
    // NaN never equals itself, so the read-back test below could not recognise it.
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[40];
    // 17 significant digits always read back exactly; the first shorter one that does is kept.
    for (int digits = 1; digits <= 17; ++digits) {
        // For 0.25, one digit gives 0.2, which reads back differently; two digits give 0.25, which
        // is kept.
        int n = std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (n <= 0 || n >= static_cast<int>(sizeof buffer)) continue;
        if (std::strtod(buffer, nullptr) == value || digits == 17) return std::string(buffer, n);
    }
    return "0";
}

std::optional<double> FallbackParse(std::string_view text) {
    std::string_view body = text;
    if (!body.empty() && body.front() == '-') body.remove_prefix(1);
    if (body.empty()) return std::nullopt;
    // strtod would skip leading spaces and take a plus sign, so the first character is checked
    // beforehand.
    char first = body.front();
    bool digitOrPoint = (first >= '0' && first <= '9') || first == '.';
    bool word = first == 'i' || first == 'I' || first == 'n' || first == 'N';
    if (!digitOrPoint && !word) return std::nullopt;
    if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) return std::nullopt;
    // strtod needs a terminating null, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success.
    errno = 0;
    double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    // Overflow such as 1e999 and underflow to zero are refused; a tiny nonzero result is kept even
    // if ERANGE was set.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
    return value;
}

}  // namespace floattext

std::string FormatDouble(double value) {
#if TF_FLOAT_CHARCONV
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) return std::string(buffer, ptr);
#endif
    return floattext::FallbackFormat(value);
}

std::optional<double> ParseDouble(std::string_view text) {
#if TF_FLOAT_CHARCONV
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Trailing text such as the x in 1.5x leaves ptr short of the end.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
#else
    return floattext::FallbackParse(text);
#endif
}

}  // namespace tf
