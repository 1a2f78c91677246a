#pragma once
#include <string>

#include "core/GameDataManager.h"
#include "core/GameModule.h"
#include "core/GameState.h"
#include "engine/Context.h"
#include "falling/InGameUI.h"
#include "falling/UIGameTetris.h"
#include "ui/UIManager.h"

namespace tf::test {

// Plays the falling-block game as a plain player would: a fresh game opened from its module, then
// each piece is turned (move % 4) times, pushed to a column that walks across the well with the
// keys, and dropped with the held down key, until `moves` pieces are dropped or the game is lost.
// Returns the settled cells and the score as text.
inline std::string PlayFallingGame(Context& ctx, GameMode mode, int moves) {
    auto frames = [&ctx](int n) {
        for (int i = 0; i < n; ++i) ctx.Tick(1.0 / 60.0);
    };
    auto key = [&](Key k) {
        ctx.input.QueueKey(k, true);
        frames(1);
        ctx.input.QueueKey(k, false);
        frames(1);
    };
    UIManager* ui = UIManager::Find();
    if (!ui) return "no screen stack";
    GameState::Get().gamePlayMode = mode;
    ctx.prefs().DeleteKey(GameDataManager::GameDataKey(mode));
    GameModule* game = Modules().For(mode);
    if (!game) return "no falling-block game";
    game->Restart(mode);
    auto* screen = ui->Existing<InGameUI>(UIScreens::InGameUI);
    if (!screen) return "no game screen";
    UIGameTetris& model = screen->Model();
    frames(2);
    for (int move = 0; move < moves && !model.Lost(); ++move) {
        for (int t = 0; t < move % 4; ++t) key(Key::Up);
        const int shift = move % 9 - 4;
        for (int s = 0; s < (shift < 0 ? -shift : shift); ++s) key(shift < 0 ? Key::Left : Key::Right);
        ctx.input.QueueKey(Key::Down, true);
        frames(26);
        ctx.input.QueueKey(Key::Down, false);
        frames(1);
    }
    std::string state = std::string(ModeName(mode)) + " score " + std::to_string(model.Score()) + " lines " +
                        std::to_string(model.Lines()) + "\n";
    for (int y = UIGameTetris::kTopRow; y >= 1; --y) {
        for (int x = 1; x <= 9; ++x)
            state += std::to_string(model.arrGameField[static_cast<size_t>(x)][static_cast<size_t>(y)]);
        state += "\n";
    }
    return state;
}

}  // namespace tf::test
