#pragma once
#include "present/ThemeHandler.h"

namespace tf {

// The colour of its node's Text by light/dark mode.
class ThemeTextHandler : public ThemeHandler {
  public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { StopFollowing(); }

  protected:
    void SetColor(Color c) override;
    const char* HandlerName() const override { return "ThemeTextHandler"; }
};

}  // namespace tf
