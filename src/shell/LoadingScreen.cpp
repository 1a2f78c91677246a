/*
 * Starts loading the main scene with activation held, then each frame eases the bar towards the
 * load's progress. The scene is let in when the bar reaches its end, or straight after the load
 * when the layout has no bar.
 */
#include "shell/LoadingScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Context.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "profile/DataConfigManager.h"
#include "services/AdsManager.h"

namespace tf {

float LoadingScreen::StepValue(float value, float target, float dt, float speed) {
    if (value == target) return value;
    // The clamp keeps a long frame from overshooting. From 0.5 towards 1 with dt 0.1 and speed 1
    // the bar moves to 0.55.
    value = Lerp(value, target, std::clamp(dt * speed, 0.0f, 1.0f));
    // Each step covers only a share of the remaining distance, so without the snap the bar would
    // creep towards its target.
    if (std::fabs(value - target) < 0.01f) value = target;
    return value;
}

void LoadingScreen::Start() {
    if (Node* n = node().Find("Bar")) loadingSlider = n->GetComponent<Slider>();
    if (Node* n = node().Find("Percent")) loadingText = n->GetComponent<Text>();
    tipText = node().Find("Tip");
    if (tipText)
        tipText->SetActive(DataConfigManager::Instance().Channel() == DataConfigManager::ChannelType::CN);
    if (loadingSlider) loadingSlider->SetValue(0, false);
    load_ = Context::Current().scenes.LoadAsync(kMainScene);
    if (load_) load_->allowSceneActivation = false;
    AdsManager::Instance().Init();
}

void LoadingScreen::Update(float dt) {
    if (!load_) return;
    if (!loadingSlider) {
        // A layout without its bar must not hold the game back forever.
        if (load_->Progress() >= 0.9f) load_->allowSceneActivation = true;
        return;
    }
    // Progress of 0.9 counts as a finished load and sends the bar to its end; 0.45 is shown as it
    // is.
    targetValue = load_->Progress() >= 0.9f ? 1.0f : load_->Progress();
    float value = loadingSlider->Value();
    if (value != targetValue) loadingSlider->SetValue(StepValue(value, targetValue, dt, loadingSpeed), false);
    // The cast cuts off decimals, so 0.995 gives 99 and only a full bar gives 100.
    int percent = static_cast<int>(loadingSlider->Value() * 100);
    if (loadingText) loadingText->text = std::to_string(percent) + "%";
    if (percent == 100) load_->allowSceneActivation = true;
}

}  // namespace tf
