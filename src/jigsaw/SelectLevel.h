#pragma once
#include <vector>

#include "engine/scene/Node.h"

namespace tf::jigsaw {

// A world's levels in pages of 20 (arrows or a swipe turn the page). A locked level shows no
// number and starts nothing. Keys: arrows move the focus, Enter opens the focused level.
class SelectLevel : public Component {
  public:
    void Start() override;
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }
    void OnDestroy() override;
    void ShowPage(int page);
    void Open(int level);
    void Back();
    int Page() const { return page_; }

  private:
    void Focus(int level);
    int page_ = 0;
    int unlocked_ = 1;
    int focused_ = 1;
    bool leaving_ = false;
};

}  // namespace tf::jigsaw
