#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/util/Math.h"

namespace tf {

class LayoutLoader;

// Shared part of the light/dark colour handlers: a two-colour list (0 dark, 1 light) and a
// subscription to the mode's event that is dropped on disable and on destruction.
class ThemeHandler : public Component {
  public:
    ~ThemeHandler() override;

    std::vector<Color> ThemeColors;

    // Applies the list's colour for the mode; a list of fewer than 2 colours changes nothing and is
    // reported once.
    void ApplyMode(bool isDark);

    // Registers the three handlers with the layout loader ("ThemeColors": two colours).
    static void RegisterLayouts(LayoutLoader& layouts);

  protected:
    virtual void SetColor(Color c) = 0;
    virtual const char* HandlerName() const = 0;
    void Follow();
    void StopFollowing();

  private:
    bool following_ = false;
    bool warned_ = false;
};

}  // namespace tf
