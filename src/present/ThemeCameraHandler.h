#pragma once
#include "present/ThemeHandler.h"

namespace tf {

// The canvas background (what shows around and behind the layout) by light/dark mode.
class ThemeCameraHandler : public ThemeHandler {
  public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { StopFollowing(); }

  protected:
    void SetColor(Color c) override;
    const char* HandlerName() const override { return "ThemeCameraHandler"; }
};

}  // namespace tf
