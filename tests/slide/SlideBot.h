#pragma once
#include <string>

#include "engine/Context.h"
#include "profile/PlayerInfo.h"
#include "slide/Brick.h"
#include "slide/GamePlaySlideUI.h"
#include "ui/UIManager.h"

namespace tf::test {

// Plays slide as a plain player would, past the tutorial: each move drags the lowest, leftmost
// brick that can move one cell towards its free side, until `moves` are made or the board tops
// out. Returns the board (each cell by its brick's width), score and level as text.
inline std::string PlaySlideGame(Context& ctx, GameMode, int moves) {
    auto frames = [&ctx](int n) {
        for (int i = 0; i < n; ++i) ctx.Tick(1.0 / 60.0);
    };
    UIManager* ui = UIManager::Find();
    if (!ui) return "no screen stack";
    PlayerInfo::Instance().HasSlideGuid(1);
    ui->PushScreen(UIScreens::GamePlaySlideUI);
    GamePlaySlideUI* game = GamePlaySlideUI::Instance();
    if (!game) return "no slide screen";
    frames(60);
    for (int move = 0; move < moves; ++move) {
        if (BaseUI* offer = ui->Existing(UIScreens::ReviveSlidePopup); offer && offer->isShow) break;
        const SlideBoard& board = game->Board();
        const BrickData* pick = nullptr;
        for (const BrickData& b : board.Bricks())
            if ((board.CanMoveLeftBrick(b) || board.CanMoveRightBrick(b)) &&
                (!pick || b.y < pick->y || (b.y == pick->y && b.x < pick->x)))
                pick = &b;
        if (!pick) break;
        Brick* view = game->BrickView(pick->id);
        if (!view) break;
        float step = board.CanMoveRightBrick(*pick) ? 60.0f : -60.0f;
        Vec2 start = view->node().CanvasRect().Center();
        ctx.input.QueuePointer(InputSystem::PointerAction::Down, start);
        frames(1);
        for (int i = 1; i <= 6; ++i) {
            ctx.input.QueuePointer(InputSystem::PointerAction::Move, start + Vec2{step * i / 6.0f, 0});
            frames(1);
        }
        ctx.input.QueuePointer(InputSystem::PointerAction::Up, start + Vec2{step, 0});
        frames(90);
    }
    std::string state = "slide score " + std::to_string(game->Score().totalScore) + " level " +
                        std::to_string(game->Score().currDiff) + "\n";
    for (int row = SlideBoard::kTopOutRow; row >= 0; --row) {
        for (int column = 0; column < SlideBoard::NUM_COL; ++column) {
            const BrickData* b = game->Board().At(column, row);
            state += b ? static_cast<char>('0' + b->Width()) : '.';
        }
        state += "\n";
    }
    return state;
}

}  // namespace tf::test
