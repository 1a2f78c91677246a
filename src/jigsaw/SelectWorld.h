#pragma once
#include <vector>

#include "engine/scene/Node.h"

namespace tf::jigsaw {

// The world list: four worlds with their progress "n/60"; arrows and Enter pick one by key.
class SelectWorld : public Component {
  public:
    void Start() override;
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }
    void OnDestroy() override;
    void Choose(int world);
    void Back();

  private:
    void Focus(int index);
    std::vector<NodeHandle> buttons_;
    NodeHandle focus_;
    int focused_ = 0;
    bool leaving_ = false;
};

}  // namespace tf::jigsaw
