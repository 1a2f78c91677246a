#pragma once
#include <string>

#include "present/ThemeData.h"

namespace tf {

// Applies the chosen background theme: the current catalogue entry and its sprites. One per Context.
class ThemeManger {
  public:
    static constexpr const char* kBgFolder = "ThemeBg/";
    static constexpr const char* kShopFolder = "ThemeShopBg/";

    static ThemeManger& Instance();

    ThemeType currentThemeType = ThemeType::Default;
    ThemeData::Model currentTheme = ThemeData::Get(ThemeType::Default);
    // Sprite names in the catalogue; empty when the resource is missing.
    std::string bgSprite, bgHomeSprite, shopSprite;

    // Applies the profile's CurrentTheme.
    void Enable();
    void SetThemeById(ThemeType type);
    std::string GetShopSpriteById(ThemeType type) const;

  private:
    static std::string LoadSprite(const std::string& path);
};

}  // namespace tf
