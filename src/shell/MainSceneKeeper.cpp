#include "shell/MainSceneKeeper.h"

#include <spdlog/spdlog.h>

#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "present/AudioManager.h"
#include "profile/PlayerInfo.h"
#include "services/SocialManager.h"
#include "ui/UIManager.h"

namespace tf {

void MainSceneKeeper::Awake() {
    SocialManager::Instance().Init();
}

// Frames are paced by the host (60 per second, headless and on the desktop), so there is no rate to ask for.
void MainSceneKeeper::Start() {
    UIManager::Instance().PushScreen(UIScreens::MainScreenUI);
    if (PlayerInfo::Instance().MusicOn()) AudioManager::Instance().PlayMusic(AudioType::BgMusic3, true, 1, 1);
}

void MainSceneKeeper::OnEnable() {
    auto& ctx = Context::Current();
    ctx.onFocus.Subscribe([this](bool has) { OnApplicationFocus(has); }, this);
    ctx.onQuit.Subscribe([] { GameDataManager::Instance().SaveData(); }, this);
}

void MainSceneKeeper::OnDisable() {
    if (!Context::HasCurrent()) return;
    auto& ctx = Context::Current();
    ctx.onFocus.UnsubscribeOwner(this);
    ctx.onQuit.UnsubscribeOwner(this);
}

void MainSceneKeeper::OnApplicationFocus(bool hasFocus) {
    // The running game pauses (or resumes) and a loss stores it.
    GameDataManager::Instance().OnApplicationFocus(hasFocus);
}

}  // namespace tf
