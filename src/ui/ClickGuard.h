#pragma once
#include <optional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/util/Event.h"
#include "present/AudioType.h"

namespace tf {

class Button;

// The click sound a guarded button makes.
enum class ClickSoundType : int {
    None = 1,
    Button = 2,
    OkButton = 3,
    CancelButton = 4,
    SendChallenge = 5,
    BackButton = 6,
    MenuButton = 7,
    MissionButton = 8,
    NodeReward = 9,
    SkipSaveMe = 10,
    Button2 = 21,
    Button3 = 22,
};

std::optional<ClickSoundType> ClickSoundFromName(const std::string& name);
std::optional<ClickSoundType> ClickSoundFromValue(int value);
// The sound of a type (AudioType::None for None).
AudioType ClickSound(ClickSoundType type);

// Put on a button: a click plays the sound of `soundType` and turns the button's click off for
// `delayActiveTime` seconds, so a double tap does not run its handlers twice.
class ClickGuard : public Component {
  public:
    ClickSoundType soundType = ClickSoundType::Button;
    float delayActiveTime = 0.01f;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void OnClick();
    void Reactivate();
    Button* button_ = nullptr;
    Event<>::Token token_ = 0;
    bool waiting_ = false;
};

}  // namespace tf
