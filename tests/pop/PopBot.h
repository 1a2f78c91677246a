#pragma once
#include <string>

#include "core/GameController.h"
#include "core/GameModule.h"
#include "engine/Context.h"
#include "engine/scene/HitArea.h"
#include "pop/DataManager.h"
#include "pop/GameManager.h"
#include "pop/GamePopUI.h"
#include "pop/GameUI.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf::test {

// Plays star pop as a plain player would: a new run from the mode list, then each move presses the
// first star (column by column, bottom up) that has a same-coloured neighbour, until `moves` are
// made or no group is left. Returns the score, level and board as text.
inline std::string PlayPopGame(Context& ctx, GameMode mode, int moves) {
    auto frames = [&ctx](int n) {
        for (int i = 0; i < n; ++i) ctx.Tick(1.0 / 60.0);
    };
    UIManager* ui = UIManager::Find();
    GameModule* module = Modules().For(mode);
    if (!ui || !module) return "no screen stack or game";
    PlayerInfo::Instance().PopPlayedBefore(3);
    auto& data = DataManager::GetInstance();
    data.LevelData("");
    data.curScore(0);
    data.SetCurLevel(1);
    GameController::GamePlayMode(mode);
    module->Open(mode);
    auto* screen = ui->Get<GameUI>(UIScreens::GamePopUI);
    if (!screen || !screen->Game()) return "no game screen";
    GameManager& game = *screen->Game();
    frames(150);
    for (int move = 0; move < moves; ++move) {
        Node* target = nullptr;
        for (int x = 0; x < GameManager::rowNum && !target; ++x)
            for (int y = 0; y < GameManager::colNum && !target; ++y) {
                Star* s = game.At(x, y);
                if (!s) continue;
                Star* up = game.At(x, y + 1);
                Star* right = game.At(x + 1, y);
                if ((up && up->color == s->color) || (right && right->color == s->color))
                    target = screen->node().Find(std::string(GamePopUI::kBoard) + "/" + GamePopUI::StarName(x, y));
            }
        if (!target) break;
        if (auto* hit = target->GetComponent<HitArea>()) hit->PointerDown(PointerEvent{});
        frames(60);
    }
    std::string state = "pop score " + std::to_string(data.curScore()) + " level " + std::to_string(data.curLevel()) + "\n";
    return state + game.BoardText();
}

}  // namespace tf::test
