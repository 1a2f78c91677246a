#pragma once
#include "engine/scene/Component.h"

namespace tf {

class Toggle;

// The light/dark switch of the settings: on means dark. Sits on the node of a Toggle.
class ThemeButton : public Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnToggleStatusChanged(bool isDark);

  private:
    Toggle* toggle_ = nullptr;
};

}  // namespace tf
