#pragma once
#include <functional>

#include "jigsaw/JigsawDialog.h"

namespace tf::jigsaw {

// The level gift: a closed box; OK opens it and, a second later, the hints arrive (1 or 2).
class GiftDialog : public JigsawDialog {
  public:
    // Adds the gift's hints and returns how many.
    std::function<int()> give;
    bool isOpening = false;
    int given = 0;

    void Show() override;
    // Nothing until the hints have arrived, so the gift cannot be lost on the way.
    bool OnBack() override;
    void OnOk();

  private:
    void Opened();
};

}  // namespace tf::jigsaw
