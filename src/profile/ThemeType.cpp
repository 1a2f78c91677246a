/*
 * Converts themes to their stored names and back, with one switch as the source of the names for
 * both directions.
 */
#include "profile/ThemeType.h"

#include "profile/NameMatch.h"

namespace tf {

const char* ThemeTypeName(ThemeType type) {
    switch (type) {
        case ThemeType::Default:
            return "Default";
        case ThemeType::Black:
            return "Black";
        case ThemeType::Star:
            return "Star";
        case ThemeType::Blue:
            return "Blue";
        case ThemeType::Green:
            return "Green";
        case ThemeType::Gray:
            return "Gray";
        case ThemeType::Yellow:
            return "Yellow";
        case ThemeType::Purple:
            return "Purple";
    }
    // Reached only by a value outside the enum, such as a cast 8.
    return "Default";
}

std::optional<ThemeType> ThemeTypeFromName(std::string_view name) {
    // A theme left out of kAllThemeTypes could be written but not read back.
    for (ThemeType t : kAllThemeTypes)
        if (EqualsIgnoringCase(name, ThemeTypeName(t))) return t;
    return std::nullopt;
}

}  // namespace tf
