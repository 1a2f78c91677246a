// The timer and bomb modes' changes to the square-grid screen.
#include <algorithm>

#include "core/GameController.h"
#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "grid/GamePlay.h"

namespace tf {

namespace {
constexpr Color kBarGreen = Color::Bytes(60, 156, 15);
constexpr Color kBarRed = Color::Bytes(218, 46, 46);
}  // namespace

// Adds the seconds within 0 and TotalTimerValue, then restarts the drain from the new value. The
// old tween is killed first, or two would write the bar and TimerValue at once.
void GamePlay::SetTimer(int seconds) {
    if (Mode() != GameMode::timer) return;
    if (barTween_) barTween_->Kill();
    TimerValue = std::clamp(TimerValue + seconds, 0, TotalTimerValue);
    // A zero total gives an empty bar instead of a division by zero.
    const float width =
        TotalTimerValue > 0 ? kBarWidth * static_cast<float>(TimerValue) / TotalTimerValue : 0;
    Node* bar = Find(kBarImage);
    // The bar shows the new width at once; the seconds are read back from it as it drains.
    if (bar) {
        bar->SetSize({width, bar->Size().y});
        if (auto* image = bar->GetComponent<Image>())
            image->color = width <= kBarRedWidth ? kBarRed : kBarGreen;
    }
    auto& tweens = Context::Current().tweens;
    // The tween's length in seconds equals TimerValue, so the bar loses one second's width per
    // second. Without a bar the screen's own node carries the tween.
    barTween_ = tweens.Float(bar ? bar : nodePtr(), width, 0, static_cast<float>(TimerValue),
                             [this](float w) { BarProgress(w); });
    barTween_->OnComplete([this] { OnBarCompelete(); });
}

void GamePlay::BarProgress(float width) {
    if (Node* bar = Find(kBarImage)) {
        if (auto* image = bar->GetComponent<Image>())
            image->color = width <= kBarRedWidth ? kBarRed : kBarGreen;
        bar->SetSize({width, bar->Size().y});
    }
    // The cast drops the fraction: 59.9 seconds left are stored as 59.
    TimerValue = static_cast<int>(static_cast<float>(TotalTimerValue) * width / kBarWidth);
}

void GamePlay::OnBarCompelete() {
    GameController::Revive(Score(), std::max(Score(), BestScore()), OverReasonType::TimeOut);
}

void GamePlay::RestartTimer(int seconds) {
    if (barTween_) barTween_->Kill();
    TimerValue = seconds;
    // Adding zero seconds clamps the value just set and starts the bar from it.
    SetTimer(0);
}

void GamePlay::TogglePauseGame(bool paused) {
    // The flag is kept in every mode; only the timer mode has a tween to stop.
    isGamePaused = paused;
    if (Mode() != GameMode::timer || !barTween_) return;
    if (paused)
        barTween_->Pause();
    else
        barTween_->Play();
}

// Ticks the bombs already on the board and only then places new ones, so a new bomb keeps its full
// counter until the next call.
void GamePlay::BombCounter() {
    auto& bombs = board_->bombPlacingDetails;
    if (bombs.empty()) {
        PlaceBomb();
        return;
    }
    for (BombModedetails& bomb : bombs) {
        bomb.counter -= 1;
        const BlockData* cell = board_->GetBlockData(bomb.block.rowId, bomb.block.columnId);
        if (cell && cell->mark == CellMark::Bomb && cell->block)
            cell->block->SetLabelText(std::to_string(bomb.counter));
        // A counter read from a damaged document may start at 0 or below; it goes off too.
        if (bomb.counter <= 0) {
            board_->ClearBombEntries();
            GameController::Revive(Score(), std::max(Score(), BestScore()), OverReasonType::Bomb);
            // The loop must not go on over entries that were just cleared, and no new bomb follows
            // a loss.
            return;
        }
    }
    PlaceBomb();
}

void GamePlay::PlaceBomb() {
    if (TotalMoves % 5 != 0) return;
    BlockManager& board = *board_;
    const int n = static_cast<int>(board.bombPlacingDetails.size());
    if (n > kMaxBombs - 1) return;
    // One bomb is due up to move 50, two from 51 and three from 101, cut to the room left: with
    // one place free, three become one.
    int k = TotalMoves >= 101 ? 3 : TotalMoves >= 51 ? 2 : 1;
    if (n + k > kMaxBombs) k = kMaxBombs - n;
    Context& ctx = Context::Current();
    for (int i = 0; i < k; ++i) {
        // The list is rebuilt for each bomb, so a cell that has just received one is not picked
        // again.
        std::vector<Cell> candidates;
        for (const BlockData& cell : board.BlockList)
            if (cell.isFilled && !board.FindBomb(cell.rowId, cell.columnId) &&
                !board.FindItem(cell.rowId, cell.columnId))
                candidates.push_back({cell.rowId, cell.columnId});
        if (candidates.empty()) return;
        auto [row, column] =
            candidates[static_cast<size_t>(ctx.RandomRange(0, static_cast<int>(candidates.size())))];
        // The upper bound is exclusive, so counters start at 6 to 9.
        int counter = ctx.RandomRange(6, 10);
        if (BlockData* cell = board.GetBlockData(row, column)) board.AddBomb(*cell, counter);
    }
}

}  // namespace tf
