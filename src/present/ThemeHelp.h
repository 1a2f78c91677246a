#pragma once
#include "engine/scene/Component.h"

namespace tf {

class Node;

// Makes its node's image or text follow the current background theme when its screen opens.
class ThemeHelp : public Component {
  public:
    enum class ItemType : int { BgSprite = 0, BgHomeSprite = 1, TextColor = 2, ImageColor = 3 };

    ItemType type = ItemType::BgSprite;

    void UpdateUI();
    // Every ThemeHelp under `root`, inactive ones included.
    static void UpdateAllUnder(Node* root);
};

}  // namespace tf
