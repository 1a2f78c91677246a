/*
 * Carries the shell's calls to the falling-block screen and its model. Both are looked up anew
 * through the UI manager on each call, so no pointer is kept that could outlive them. Without a
 * model, the score and level queries give defaults and a reset works on the stored data directly.
 */
#include "falling/FallingModule.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "falling/FallingArt.h"
#include "falling/FallingBlockSkins.h"
#include "falling/InGameUI.h"
#include "falling/UIGameTetris.h"
#include "present/AudioManager.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

void FallingModule::Register(Context& ctx) {
    RegisterFallingArt(ctx.sprites);
    BlockSkins::Install(ctx, std::make_unique<FallingBlockSkins>());
    ctx.layouts.Register("InGameUI", [](Node& n, const nlohmann::json&) { n.AddComponent<InGameUI>(); });
}

// Null both without a UI manager and without an existing screen, so callers must check the result.
InGameUI* FallingModule::Screen() {
    UIManager* ui = UIManager::Find();
    return ui ? ui->Existing<InGameUI>(UIScreens::InGameUI) : nullptr;
}

UIGameTetris* FallingModule::Model() {
    InGameUI* screen = Screen();
    return screen ? &screen->Model() : nullptr;
}

void FallingModule::StoreEmptyGame() {
    if (UIGameTetris* model = Model()) {
        model->Restart();
        model->Store();
        return;
    }
    // There is no model to write an empty game, so this mode's saved key is deleted instead.
    GameDataManager::Instance().ResetGameData();
    Context::Current().prefs().DeleteKey(GameDataManager::GameDataKey(GameMode::tetris));
}

void FallingModule::Open(GameMode) {
    AudioManager::Instance().PlayMusic(AudioType::BgMusic6, true, 0.5f, 1);
    if (UIManager* ui = UIManager::Find()) ui->PushScreen(UIScreens::InGameUI);
}

void FallingModule::Restart(GameMode) {
    // Stored at once: opening the screen reloads storage, which must not bring back the old game.
    StoreEmptyGame();
    if (UIManager* ui = UIManager::Find()) ui->PushScreen(UIScreens::InGameUI);
}

void FallingModule::ResetForHome(GameMode) {
    StoreEmptyGame();
}

void FallingModule::Pause(GameMode, bool paused) {
    if (paused) {
        UIGameTetris::SetGamePause(true);
        return;
    }
    InGameUI* screen = Screen();
    if (screen && screen->Playable()) UIGameTetris::SetGamePause(false);
}

void FallingModule::OnGameOver(GameMode) {
    if (UIGameTetris* model = Model()) model->Store();
}

bool FallingModule::BackKey(GameMode) {
    UIGameTetris::SetGamePause(true);
    return false;
}

bool FallingModule::Revive(GameMode, OverReasonType) {
    UIGameTetris* model = Model();
    if (!model) {
        spdlog::warn("falling blocks: no game to revive");
        return false;
    }
    // Continued before the screen is pushed, because enabling the screen activates the model and
    // lifts the pause.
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
    // Read from the profile, so the best score is known even before the screen exists.
    return PlayerInfo::Instance().HighScore();
}

int FallingModule::Level(GameMode) const {
    UIGameTetris* model = Model();
    // The fallback is 1, the first level of the table, not 0 as for the score.
    return model ? model->CurrentLevel.level : 1;
}

bool FallingModule::HasGame(GameMode) const {
    InGameUI* screen = Screen();
    // A screen that exists but is hidden does not count as a game here, although Score and Level
    // still answer from its model.
    return screen && screen->node().ActiveInHierarchy();
}

void FallingModule::Save(GameMode) {
    if (UIGameTetris* model = Model()) model->Store();
}

}  // namespace tf
