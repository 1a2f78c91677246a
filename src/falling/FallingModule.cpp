#include "falling/FallingModule.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "falling/FallingArt.h"
#include "falling/InGameUI.h"
#include "falling/UIGameTetris.h"
#include "present/AudioManager.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

void FallingModule::Register(Context& ctx) {
    RegisterFallingArt(ctx.sprites);
    ctx.layouts.Register("InGameUI", [](Node& n, const nlohmann::json&) { n.AddComponent<InGameUI>(); });
}

UIGameTetris* FallingModule::Model() {
    return UIGameTetris::Instance();
}

void FallingModule::Open(GameMode) {
    AudioManager::Instance().PlayMusic(AudioType::BgMusic6, true, 0.5f, 1);
    if (UIManager* ui = UIManager::Find()) ui->PushScreen(UIScreens::InGameUI);
}

void FallingModule::Restart(GameMode) {
    if (UIGameTetris* model = Model()) {
        model->Restart();
        // A new game is stored at once: the next opening reloads storage, not the abandoned game.
        model->Store();
        return;
    }
    GameDataManager::Instance().ResetGameData();
    Context::Current().prefs().DeleteKey(GameDataManager::GameDataKey(GameMode::tetris));
}

void FallingModule::Pause(GameMode, bool paused) {
    UIGameTetris::SetGamePause(paused);
}

bool FallingModule::Revive(GameMode, OverReasonType) {
    UIGameTetris* model = Model();
    if (!model) {
        spdlog::warn("falling blocks: no game to revive");
        return false;
    }
    model->ContinueLevelStart();
    if (UIManager* ui = UIManager::Find()) {
        ui->SetTotalCoinUI();
        ui->PushScreen(UIScreens::InGameUI);
    }
    return true;
}

int FallingModule::Score(GameMode) const {
    UIGameTetris* model = Model();
    return model ? model->Score() : 0;
}

int FallingModule::BestScore(GameMode) const {
    return PlayerInfo::Instance().HighScore();
}

int FallingModule::Level(GameMode) const {
    UIGameTetris* model = Model();
    return model ? model->CurrentLevel.level : 1;
}

bool FallingModule::HasGame(GameMode) const {
    if (!Model()) return false;
    auto* registry = Context::Current().Find<ScreenRegistry>();
    if (!registry) return false;
    auto it = registry->screens.find(UIScreens::InGameUI);
    Node* screen = it == registry->screens.end() ? nullptr : it->second.Get();
    return screen && screen->ActiveInHierarchy();
}

void FallingModule::Save(GameMode) {
    if (UIGameTetris* model = Model()) model->Store();
}

}  // namespace tf
