/*
 * Connects the shell's game-module calls to the star-pop rules. The module keeps no state: run
 * control goes to the current GameManager, while score and level come from DataManager. Each call
 * that needs the game checks for a missing instance first. Open and Restart both end in Show,
 * which brings the screen forward and starts a level.
 */
#include "pop/PopModule.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/Context.h"
#include "pop/DataManager.h"
#include "pop/GameManager.h"
#include "pop/GamePopUI.h"
#include "pop/GameUI.h"
#include "pop/PopArt.h"
#include "present/AudioManager.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

// Logs when there is no game and returns null, so callers must test the result. Pause, HasGame and
// Save ask GameManager directly and stay silent.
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
}

void PopModule::Open(GameMode) {
    AudioManager::Instance().PlayMusic(AudioType::BgMusic3, true, 0.5f, 1);
    Show();
}

void PopModule::Show() {
    auto* ui = UIManager::Find();
    if (!ui) return;
    ui->PushScreen(UIScreens::GamePopUI);
    // Looked up after the push, so that an instance created along with the screen is found.
    if (GameManager* game = Game()) game->OnStartButton();
}

void PopModule::Restart(GameMode) {
    // A new run from level 1 on the pop screen (the pause's replay; the results' replay opens next).
    if (GameManager* game = Game()) game->Restart();
    Show();
}

void PopModule::ResetForHome(GameMode) {
    if (GameManager* game = Game()) game->Restart();
    // Clears the picked-up coin count even when there is no game to restart.
    PlayerInfo::Instance().PickupCoin(0);
}

void PopModule::Pause(GameMode, bool paused) {
    if (GameManager* game = GameManager::Instance()) game->pasueGame = paused;
}

// False tells the caller that no game was there to revive.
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
    // This getter also writes: with a score of 1200 and a best of 1000 it stores 1200, then
    // returns it. An equal score writes nothing.
    if (data.curScore() > data.HighScore()) data.HighScore(data.curScore());
    return data.HighScore();
}
int PopModule::Level(GameMode) const {
    return DataManager::GetInstance().curLevel();
}
bool PopModule::HasGame(GameMode) const {
    return GameManager::Instance() != nullptr;
}

bool PopModule::BackKey(GameMode) {
    // The pop screen's back key is its pause button.
    if (GameManager* game = Game()) game->ButtonPauseClicked();
    // The result is true even without a game.
    return true;
}

void PopModule::Save(GameMode) {
    if (GameManager* game = GameManager::Instance()) game->SaveLevelData();
}

}  // namespace tf
