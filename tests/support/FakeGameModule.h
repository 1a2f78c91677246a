#pragma once
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "core/GameDataManager.h"
#include "core/GameModule.h"
#include "engine/Context.h"

namespace tf::test {

// A game as the shell, core and progress see it: answers what it is told and records each call.
// Install() hands it to the Context's registry, which owns it.
struct FakeGameModule : GameModule {
    std::set<GameMode> modes;
    UIScreens screen = UIScreens::GamePlayUI;
    UIScreens results = UIScreens::GameOverNewUI;
    bool hasGame = true;
    bool reviveWorks = true;
    bool handlesBackKey = false;
    int score = 0, best = 0, level = 0;
    // What Save does (a board game stores the document); nothing when unset.
    std::function<void(GameMode)> onSave;

    std::vector<GameMode> opens, restarts, homes, gameOvers, saves;
    std::vector<bool> pauses;
    std::vector<OverReasonType> revives;
    int backKeys = 0;

    static FakeGameModule& Install(Context& ctx, std::set<GameMode> served) {
        auto module = std::make_unique<FakeGameModule>();
        module->modes = std::move(served);
        return static_cast<FakeGameModule&>(ctx.Get<GameModules>().Add(std::move(module)));
    }

    // Save stores the saved document, as the board games do.
    FakeGameModule& StoresDocument() {
        onSave = [this](GameMode mode) { GameDataManager::Instance().StoreDocument(mode, best); };
        return *this;
    }

    const char* Name() const override { return "fake"; }
    bool Serves(GameMode mode) const override { return modes.count(mode) > 0; }
    void Register(Context&) override {}
    void Open(GameMode mode) override { opens.push_back(mode); }
    UIScreens GameScreen(GameMode) const override { return screen; }
    UIScreens ResultsScreen(GameMode) const override { return results; }
    void Restart(GameMode mode) override { restarts.push_back(mode); }
    void ResetForHome(GameMode mode) override { homes.push_back(mode); }
    void Pause(GameMode, bool paused) override { pauses.push_back(paused); }
    bool Revive(GameMode, OverReasonType reason) override {
        revives.push_back(reason);
        return reviveWorks;
    }
    int Score(GameMode) const override { return score; }
    int BestScore(GameMode) const override { return best; }
    int Level(GameMode) const override { return level; }
    bool HasGame(GameMode) const override { return hasGame; }
    void Save(GameMode mode) override {
        saves.push_back(mode);
        if (onSave) onSave(mode);
    }
    void OnGameOver(GameMode mode) override { gameOvers.push_back(mode); }
    bool BackKey(GameMode) override {
        ++backKeys;
        return handlesBackKey;
    }
};

}  // namespace tf::test
