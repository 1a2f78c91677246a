#pragma once
#include <optional>
#include <string_view>

namespace tf {

enum class ThemeType : int {
    Default = 0,
    Black = 1,
    Star = 2,
    Blue = 3,
    Green = 4,
    Gray = 5,
    Yellow = 6,
    Purple = 7
};

inline constexpr ThemeType kAllThemeTypes[] = {ThemeType::Default, ThemeType::Black, ThemeType::Star,
                                               ThemeType::Blue,    ThemeType::Green, ThemeType::Gray,
                                               ThemeType::Yellow,  ThemeType::Purple};

// The member name, which is what the preferences hold.
const char* ThemeTypeName(ThemeType type);
// Stored names are matched ignoring letter case.
std::optional<ThemeType> ThemeTypeFromName(std::string_view name);

}  // namespace tf
