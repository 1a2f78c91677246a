#pragma once
#include <memory>

#include "engine/scene/Node.h"

namespace tf {

class SceneLoad;
class Slider;
class Text;

// The loading scene's screen: loads "MainScene" in the background with activation held, moves the
// bar towards the load's progress and lets the scene in once the label reads 100 %.
class LoadingScreen : public Component {
  public:
    static constexpr const char* kMainScene = "MainScene";

    Slider* loadingSlider = nullptr;
    Text* loadingText = nullptr;
    Node* tipText = nullptr;
    float loadingSpeed = 1;
    float targetValue = 0;

    // One frame of the bar: towards `target` by lerp(value, target, dt · speed), snapping within 0.01.
    static float StepValue(float value, float target, float dt, float speed);

    void Start() override;
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }
    const std::shared_ptr<SceneLoad>& Load() const { return load_; }

  private:
    std::shared_ptr<SceneLoad> load_;
};

}  // namespace tf
