/*
 * Wires the start screen's buttons to the current game, the other screens and the sound setting.
 * OnCreated looks up the nodes once, and Refresh then brings the score, banner, coins, sound icons
 * and theme widgets up to date from the profile. Nodes missing from the layout stay null and are
 * skipped.
 */
#include "shell/HomeUI.h"

#include "core/CurrentGame.h"
#include "engine/Context.h"
#include "engine/scene/Text.h"
#include "present/AudioManager.h"
#include "profile/DataConfigManager.h"
#include "profile/PlayerInfo.h"
#include "services/AdsManager.h"
#include "shell/ShellHooks.h"
#include "shell/ThemeUI.h"
#include "ui/UIManager.h"

namespace tf {

void HomeUI::OnCreated() {
    highScore = Child("Best/Score");
    audioOnImage = Child("Buttons/Audio/On");
    audioOffImage = Child("Buttons/Audio/Off");
    Bind("Start", [] {
        if (GameModule* game = CurrentGame::Module()) game->Restart(CurrentGame::Mode());
    });
    Bind("MoreGames", [] { Context::Current().platform.OpenURL(DataConfigManager::Instance().MoreGames()); });
    Bind("Audio", [this] { OnAudio(); });
    Bind("Theme", [] { ThemeUI::OpenFrom(UIScreens::HomeUI); });
    Bind("Block", [] { UIManager::Instance().PushScreen(UIScreens::BlockUI); });
    Bind("Video", [] {});
    Bind("Home", [] { UIManager::Instance().PushScreen(UIScreens::MainScreenUI); });
}

// After the first open has finished, so the reward popup lies over this screen, not under it.
void HomeUI::Start() {
    auto& profile = PlayerInfo::Instance();
    // A player with no games behind them gets no reward popup, and nobody gets a second one on the
    // same day.
    if (!profile.HasShownDailyRewardPopupToday() && profile.PlayTimes() > 0)
        Manager().PushPopup(UIScreens::DailyRewardPopup);
}

bool HomeUI::OnBackKey() {
    Manager().PushScreen(UIScreens::MainScreenUI);
    return true;
}

void HomeUI::Refresh() {
    auto& profile = PlayerInfo::Instance();
    if (highScore)
        if (auto* label = highScore->GetComponent<Text>()) label->text = std::to_string(profile.HighScore());
    AdsManager::Instance().ShowBanner();
    Manager().SetTotalCoinUI();
    // The icons follow the stored setting, so they are right even if it changed on another screen.
    ShowAudio(profile.AudioOn());
    ShellHooks::Call(ShellHooks::Get().refreshThemeWidgets, "the theme-following widgets");
}

// Exactly one of the two icons is active, provided the layout has both.
void HomeUI::ShowAudio(bool on) {
    if (audioOnImage) audioOnImage->SetActive(on);
    if (audioOffImage) audioOffImage->SetActive(!on);
}

void HomeUI::OnAudio() {
    auto& profile = PlayerInfo::Instance();
    auto& audio = AudioManager::Instance();
    // The stored setting decides the direction of the switch, and each branch writes the opposite
    // value back. Turning sound on lifts the mute before it starts the music.
    if (profile.AudioOn()) {
        profile.AudioOn(false);
        audio.Mute(true);
        ShowAudio(false);
        return;
    }
    audio.Mute(false);
    audio.PlayMusicRandom();
    profile.AudioOn(true);
    ShowAudio(true);
}

}  // namespace tf
