/*
 * Connects the shell to the slide game by forwarding its calls to the slide screen, which holds
 * the game state. No pointer to that screen is kept: the methods look it up through UIManager when
 * called and fall back to 0, false or doing nothing if it is missing.
 */
#include "slide/SlideModule.h"

#include "present/AudioManager.h"
#include "profile/PlayerInfo.h"
#include "slide/GamePlaySlideUI.h"
#include "slide/SlideSetup.h"
#include "ui/UIManager.h"

namespace tf {

GamePlaySlideUI* SlideModule::Game() {
    UIManager* ui = UIManager::Find();
    return ui ? ui->Existing<GamePlaySlideUI>(UIScreens::GamePlaySlideUI) : nullptr;
}

void SlideModule::Register(Context& ctx) {
    RegisterSlide(ctx);
}

void SlideModule::Open(GameMode) {
    AudioManager::Instance().PlayMusic(AudioType::BgMusic, true, 0.4f, 1);
    if (UIManager* ui = UIManager::Find()) ui->PushScreen(UIScreens::GamePlaySlideUI);
}

void SlideModule::Restart(GameMode) {
    UIManager* ui = UIManager::Find();
    if (!ui) return;
    GamePlaySlideUI* game = Game();
    // Opening the screen deals a new game; an open one deals again in place.
    if (game && ui->CurrentScreen() == game)
        game->InitSlideGame();
    else
        ui->PushScreen(UIScreens::GamePlaySlideUI);
}

// Acts on paused == true alone; a call with false leaves the game as it is.
void SlideModule::Pause(GameMode, bool paused) {
    if (GamePlaySlideUI* game = Game(); game && paused) game->PauseIfPlaying();
}

// A screen that exists but is hidden is not revived: the caller gets false and nothing changes.
bool SlideModule::Revive(GameMode, OverReasonType) {
    GamePlaySlideUI* game = Game();
    if (!game || !game->node().ActiveInHierarchy()) return false;
    game->ReviveSlideGame();
    return true;
}

int SlideModule::Score(GameMode) const {
    GamePlaySlideUI* game = Game();
    return game ? game->Score().totalScore : 0;
}

// Read from the player's profile, so it does not need the slide screen to exist.
int SlideModule::BestScore(GameMode) const {
    return PlayerInfo::Instance().SlideHighScore();
}

int SlideModule::Level(GameMode) const {
    GamePlaySlideUI* game = Game();
    return game ? game->Score().currDiff : 0;
}

bool SlideModule::HasGame(GameMode) const {
    GamePlaySlideUI* game = Game();
    return game && game->node().ActiveInHierarchy();
}

bool SlideModule::BackKey(GameMode) {
    GamePlaySlideUI* game = Game();
    return game && game->OnBackKey();
}

}  // namespace tf
