/*
 * Locks a button for a moment after a click and plays its click sound, and maps sound types from
 * names and numbers. A click sets interactable to false and waiting_ to true; Reactivate undoes
 * both, called by the scheduler after delayActiveTime or by OnEnable, whichever comes first.
 */
#include "ui/ClickGuard.h"

#include "engine/Context.h"
#include "engine/scene/Widgets.h"
#include "present/AudioManager.h"

namespace tf {

namespace {
struct NamedSound {
    const char* name;
    ClickSoundType type;
};
// Both lookups read this table, so a new ClickSoundType left out of it is found neither by name
// nor by value.
constexpr NamedSound kNames[] = {
    {"None", ClickSoundType::None},
    {"Button", ClickSoundType::Button},
    {"OkButton", ClickSoundType::OkButton},
    {"CancelButton", ClickSoundType::CancelButton},
    {"SendChallenge", ClickSoundType::SendChallenge},
    {"BackButton", ClickSoundType::BackButton},
    {"MenuButton", ClickSoundType::MenuButton},
    {"MissionButton", ClickSoundType::MissionButton},
    {"NodeReward", ClickSoundType::NodeReward},
    {"SkipSaveMe", ClickSoundType::SkipSaveMe},
    {"Button2", ClickSoundType::Button2},
    {"Button3", ClickSoundType::Button3},
};
}  // namespace

std::optional<ClickSoundType> ClickSoundFromName(const std::string& name) {
    for (const auto& n : kNames)
        if (name == n.name) return n.type;
    return std::nullopt;
}

// Numbers that match no listed type are refused: 21 gives Button2, 11 gives nullopt.
std::optional<ClickSoundType> ClickSoundFromValue(int value) {
    for (const auto& n : kNames)
        if (value == static_cast<int>(n.type)) return n.type;
    return std::nullopt;
}

AudioType ClickSound(ClickSoundType type) {
    switch (type) {
        case ClickSoundType::None:
            return AudioType::None;
        case ClickSoundType::Button2:
            return AudioType::ButtonClick2;
        case ClickSoundType::Button3:
            return AudioType::ButtonClick3;
        // Types without a sound of their own share the plain click.
        default:
            return AudioType::ButtonClick;
    }
}

void ClickGuard::Start() {
    button_ = node().GetComponent<Button>();
    if (button_) token_ = button_->clicked.Subscribe([this] { OnClick(); }, this);
}

void ClickGuard::OnClick() {
    if (!button_) return;
    button_->interactable = false;
    waiting_ = true;
    // Real time: the guard must lift while the falling-block pause holds the time scale at 0.
    Context::Current().scheduler.Delay(
        delayActiveTime, [this] { Reactivate(); }, nodePtr(), true);
    AudioType sound = ClickSound(soundType);
    if (sound != AudioType::None) AudioManager::Instance().PlayAudio(sound);
}

void ClickGuard::Reactivate() {
    // Without the waiting_ test, enabling the node would switch on a button that other code had
    // turned off. button_ is null until Start has run.
    if (!button_ || !waiting_) return;
    waiting_ = false;
    button_->interactable = true;
}

// A button hidden before its delay ran out (its popup closed) would otherwise stay dead.
void ClickGuard::OnEnable() {
    Reactivate();
}

void ClickGuard::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    if (button_) button_->clicked.Unsubscribe(token_);
}

}  // namespace tf
