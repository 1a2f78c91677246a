#pragma once
#include <functional>

#include "jigsaw/JigsawDialog.h"

namespace tf::jigsaw {

// The completion dialog: replay the level or go on.
class Complete : public JigsawDialog {
  public:
    std::function<void()> onReplay, onNext;
    void Show() override;
    bool OnBack() override;
};

}  // namespace tf::jigsaw
