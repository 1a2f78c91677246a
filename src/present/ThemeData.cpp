/*
 * Holds the fixed table of themes and the order in which the shop lists them. Build makes the
 * rows, Models keeps them in a static built on first use, and Get picks one by its enum value. The
 * references handed out point into statics, so they stay valid while the program runs.
 */
#include "present/ThemeData.h"

namespace tf {

namespace {

constexpr Color C(int r, int g, int b, int a = 255) {
    return Color::Bytes(r, g, b, a);
}

std::vector<ThemeData::Model> Build() {
    using T = ThemeType;
    using U = ThemeData::UnlockType;
    const Color white = C(255, 255, 255);
    // Fills bgHomeColor and imageColor, which are white in every row. Model is initialised by
    // position, so these values must keep the order of its fields.
    auto row = [&](T type, const char* name, const char* bg, Color bgColor, const char* home, Color font,
                   const char* shop, int price, U unlock) {
        return ThemeData::Model{type, name, bg, bgColor, home, white, font, white, shop, price, unlock};
    };
    // Get uses the enum value as an index, so a row's position must equal its ThemeType value.
    return {
        row(T::Default, "ThemeDefault", "ThemeDefault", C(198, 210, 222), "ThemeHomeDefault", C(50, 50, 50),
            "ThemeDefault", 0, U::free),
        row(T::Black, "Black", "ThemeDefault", C(27, 27, 27), "ThemeHomeDefault", white, "ThemeBlack", 200,
            U::coins),
        row(T::Star, "Star", "ThemeStar", C(120, 120, 120), "ThemeStar", white, "ThemeStar", 500, U::coins),
        row(T::Blue, "Blue", "ThemeDefault", C(1, 51, 92), "ThemeHomeDefault", white, "ThemeBlue", 200,
            U::coins),
        row(T::Green, "Green", "ThemeDefault", C(46, 114, 67), "ThemeHomeDefault", white, "ThemeGreen", 200,
            U::coins),
        row(T::Gray, "Gray", "ThemeDefault", C(111, 111, 111), "ThemeHomeDefault", white, "ThemeGray", 200,
            U::coins),
        row(T::Yellow, "Yellow", "ThemeDefault", C(160, 161, 65), "ThemeHomeDefault", white, "ThemeYellow",
            200, U::coins),
        row(T::Purple, "Purple", "ThemeDefault", C(94, 55, 128), "ThemeHomeDefault", white, "ThemePurple",
            200, U::coins),
    };
}

}  // namespace

const std::vector<ThemeData::Model>& ThemeData::Models() {
    static const std::vector<Model> models = Build();
    return models;
}

const ThemeData::Model& ThemeData::Get(ThemeType type) {
    const auto& all = Models();
    int i = static_cast<int>(type);
    // With eight rows, 0 to 7 are valid; 8 or -1 falls back to the first row, Default.
    return i >= 0 && i < static_cast<int>(all.size()) ? all[i] : all.front();
}

const std::vector<ThemeType>& ThemeData::ThemesOrder() {
    using T = ThemeType;
    static const std::vector<ThemeType> order = {T::Star, T::Black,  T::Default, T::Green,
                                                 T::Blue, T::Purple, T::Yellow};
    return order;
}

}  // namespace tf
