#include "shell/ThemeButton.h"

#include "engine/scene/Node.h"
#include "engine/scene/Widgets.h"
#include "present/AudioManager.h"
#include "present/ThemeManager.h"

namespace tf {

// The toggle sits on the same node, so the two are destroyed together: nothing to unsubscribe.
void ThemeButton::Awake() {
    toggle_ = node().GetComponent<Toggle>();
    if (toggle_) toggle_->onValueChanged.Subscribe([this](bool on) { OnToggleStatusChanged(on); }, this);
}

// The switch shows the stored mode each time the settings open, without announcing it.
void ThemeButton::OnEnable() {
    if (toggle_) toggle_->SetIsOn(ThemeManager::StoredIsDark(), false);
}

void ThemeButton::OnToggleStatusChanged(bool isDark) {
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick3);
    ThemeManager::Instance().ToggleThemeStatus(isDark);
}

}  // namespace tf
