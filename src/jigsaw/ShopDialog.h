#pragma once
#include "jigsaw/JigsawDialog.h"

namespace tf::jigsaw {

// The hint shop: 1, 5 or 10 hints for 10 coins each, or 2 for a video.
class ShopDialog : public JigsawDialog {
  public:
    void Show() override;
    void OnClose() override;
    // Also when its scene goes while it is on show.
    void OnDestroy() override { OnClose(); }
    // Buys `count` hints; false (a toast says why) when the coins do not reach.
    bool Buy(int count);
    // The purchase itself: 10 coins a hint, nothing when the coins do not reach.
    static bool Purchase(int count);
    void OnVideo();

  private:
    void Refresh();
};

}  // namespace tf::jigsaw
