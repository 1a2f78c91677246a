#pragma once
#include "engine/scene/Node.h"
#include "present/ColorSymbols.h"

namespace tf {

// Keeps a cell's symbol child in step with the colour-symbol setting while the cell is enabled.
class ColorSymbol : public CloneableComponent {
  public:
    int symbol = -1;
    ColorSymbols::Place place = ColorSymbols::Place::Centre;

    ~ColorSymbol() override;
    void OnEnable() override;
    void OnDisable() override;
    // Adds, updates or removes the child for the current symbol and setting.
    void Apply();
    std::unique_ptr<Component> CloneComponent() const override;

  private:
    void StopFollowing();
    bool following_ = false;
};

}  // namespace tf
