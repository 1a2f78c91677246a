#pragma once
#include <string>
#include <vector>

#include "engine/util/Math.h"
#include "profile/ThemeType.h"

namespace tf {

// The background themes of the falling-block screens, one entry per ThemeType, built once.
class ThemeData {
  public:
    enum class UnlockType : int { free = 0, tokens = 1, coins = 2, keys = 3 };

    struct Model {
        ThemeType themeType = ThemeType::Default;
        std::string name;
        std::string bgSprite;
        Color bgColor;
        std::string bgHomeSprite;
        Color bgHomeColor;
        Color fontColor;
        Color imageColor;
        std::string shopSprite;
        int Price = 0;
        UnlockType unlockType = UnlockType::free;
    };

    // In ThemeType order.
    static const std::vector<Model>& Models();
    static const Model& Get(ThemeType type);
    // What the theme shop offers, top to bottom (Gray is never offered).
    static const std::vector<ThemeType>& ThemesOrder();
};

}  // namespace tf
