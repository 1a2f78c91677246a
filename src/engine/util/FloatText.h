#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tf {

// The shortest text that reads back as exactly `value` ("nan", "inf" and "-inf" included).
std::string FormatDouble(double value);
// The whole of `text` as a number, accepting what std::from_chars accepts: no spaces, no '+', no hex.
std::optional<double> ParseDouble(std::string_view text);

// The C-library versions behind both on a standard library without floating-point <charconv>;
// compiled everywhere so they can be checked against the standard ones.
namespace floattext {
std::string FallbackFormat(double value);
std::optional<double> FallbackParse(std::string_view text);
}  // namespace floattext

}  // namespace tf
