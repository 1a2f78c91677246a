#include "pop/PopModule.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "engine/Context.h"
#include "pop/DataManager.h"
#include "pop/GameManager.h"
#include "pop/GamePopUI.h"
#include "pop/GameUI.h"
#include "pop/PopArt.h"
#include "profile/PlayerInfo.h"
#include "progress/ProgressHooks.h"
#include "shell/ShellHooks.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

GameManager* Game() {
    GameManager* game = GameManager::Instance();
    if (!game) spdlog::info("pop: no star-pop screen yet");
    return game;
}

}  // namespace

void PopModule::Register(Context& ctx) {
    PopArt::Register(ctx.sprites);
    ctx.layouts.Register("GameUI", [](Node& n, const nlohmann::json&) { n.AddComponent<GameUI>(); });
    ctx.layouts.Register("GamePopUI", [](Node& n, const nlohmann::json&) { n.AddComponent<GamePopUI>(); });
    // Until the shell asks the module, its hooks lead here.
    auto& shell = ctx.Get<ShellHooks>();
    shell.startPopGame = [] {
        if (GameManager* game = Game()) game->OnStartButton();
    };
    shell.popPauseButton = [] {
        if (GameManager* game = Game()) game->ButtonPauseClicked();
    };
    shell.restartPopGame = [] {
        if (GameManager* game = Game()) game->Restart();
    };
    shell.clearPopPause = [] {
        if (GameManager* game = Game()) game->pasueGame = false;
    };
    shell.setPopClickMode = [](bool oneTap) {
        if (GameManager* game = Game()) game->ClickModeClicked(oneTap);
    };
    auto& progress = ctx.Get<ProgressHooks>();
    progress.popRevive = [] {
        if (GameManager* game = Game()) game->Revive();
    };
    progress.popPause = [](bool paused) {
        if (GameManager* game = GameManager::Instance()) game->pasueGame = paused;
    };
    ctx.Get<GameControllerHooks>().popLevel = [] { return DataManager::GetInstance().curLevel(); };
}

void PopModule::Open(GameMode) {
    auto* ui = UIManager::Find();
    if (!ui) return;
    ui->PushScreen(UIScreens::GamePopUI);
    if (GameManager* game = Game()) game->OnStartButton();
}

void PopModule::Restart(GameMode) {
    if (GameManager* game = Game()) game->Restart();
}

void PopModule::ResetForHome(GameMode mode) {
    Restart(mode);
    PlayerInfo::Instance().PickupCoin(0);
}

void PopModule::Pause(GameMode, bool paused) {
    if (GameManager* game = GameManager::Instance()) game->pasueGame = paused;
}

bool PopModule::Revive(GameMode, OverReasonType) {
    GameManager* game = Game();
    if (!game) return false;
    game->Revive();
    return true;
}

int PopModule::Score(GameMode) const {
    return DataManager::GetInstance().curScore();
}
int PopModule::BestScore(GameMode) const {
    // The results screen shows the best after the run's score has had its chance to beat it.
    auto& data = DataManager::GetInstance();
    if (data.curScore() > data.HighScore()) data.HighScore(data.curScore());
    return data.HighScore();
}
int PopModule::Level(GameMode) const {
    return DataManager::GetInstance().curLevel();
}
bool PopModule::HasGame(GameMode) const {
    return GameManager::Instance() != nullptr;
}

void PopModule::Save(GameMode) {
    if (GameManager* game = GameManager::Instance()) game->SaveLevelData();
}

}  // namespace tf
