#pragma once
#include <memory>
#include <vector>

#include "core/GameMode.h"
#include "ui/UIScreens.h"

namespace tf {

class Context;

// One game's answer to the shell, core and progress. A game folder implements one, registers it
// once from src/app/GameSetup.cpp, and is reached by mode: nothing outside its folder names it.
class GameModule {
public:
    virtual ~GameModule() = default;

    // For log lines ("square grid", "falling blocks").
    virtual const char* Name() const = 0;
    virtual bool Serves(GameMode mode) const = 0;
    // Registers the game's screens, scenes and layouts; called once when the game is installed.
    virtual void Register(Context& ctx) = 0;

    // The mode list's button for `mode` was pressed (the current mode is already set): music,
    // introductions or help, then the game screen.
    virtual void Open(GameMode mode) = 0;
    // The screen that plays `mode`; NONEUI when the game plays in scenes of its own.
    virtual UIScreens GameScreen(GameMode mode) const = 0;
    // The screen a declined revive or a finished game opens.
    virtual UIScreens ResultsScreen(GameMode /*mode*/) const { return UIScreens::GameOverNewUI; }

    // A new game from a pause or results screen: board and tray reset, the empty game stored.
    virtual void Restart(GameMode /*mode*/) {}
    // Leaving for the mode list (results home, back key): what the next opening must not inherit.
    virtual void ResetForHome(GameMode /*mode*/) {}
    // Freezes (true) or resumes the running game: pause popups, the revive offer, the coin popup
    // (resumed only when closing it returns to the game screen), focus loss, and the mode list
    // showing over a game (true).
    virtual void Pause(GameMode /*mode*/, bool /*paused*/) {}
    // The paid revive: makes the lost game playable again. False when nothing could be restored,
    // so the caller charges nothing.
    virtual bool Revive(GameMode mode, OverReasonType reason) = 0;

    // The running game's score, the mode's best score and level (0 where a mode has none).
    virtual int Score(GameMode /*mode*/) const { return 0; }
    virtual int BestScore(GameMode mode) const = 0;
    virtual int Level(GameMode /*mode*/) const { return 0; }
    // True while a game of `mode` exists on screen (running or paused).
    virtual bool HasGame(GameMode /*mode*/) const { return false; }
    // Stores the game in progress now (focus loss, quit, a pause popup opening). Board games of
    // the saved document call GameDataManager::StoreDocument from here.
    virtual void Save(GameMode /*mode*/) {}

    // Added with harmless defaults:
    // The game ended (revive declined or failed), just before its results screen opens.
    virtual void OnGameOver(GameMode /*mode*/) {}
    // The back key on this game's own screen (GameScreen). True when the game handled it (its own
    // pause); false lets the shell open the pause popup of that screen.
    virtual bool BackKey(GameMode /*mode*/) { return false; }
};

// The installed games, owned by the Context.
class GameModules {
public:
    GameModule& Add(std::unique_ptr<GameModule> module);
    // The game that serves `mode`; nullptr (logged) when none is installed.
    GameModule* For(GameMode mode) const;
    const std::vector<std::unique_ptr<GameModule>>& All() const { return modules_; }

private:
    std::vector<std::unique_ptr<GameModule>> modules_;
};

// The current Context's registry.
GameModules& Modules();

}  // namespace tf
