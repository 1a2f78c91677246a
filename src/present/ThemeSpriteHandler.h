#pragma once
#include "present/ThemeHandler.h"

namespace tf {

// The tint of its node's Image by light/dark mode.
class ThemeSpriteHandler : public ThemeHandler {
  public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { StopFollowing(); }

  protected:
    void SetColor(Color c) override;
    const char* HandlerName() const override { return "ThemeSpriteHandler"; }
};

}  // namespace tf
