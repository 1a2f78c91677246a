#pragma once
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Routine.h"
#include "engine/util/Math.h"

namespace tf {

// The little moving picture of an introduction popup: a small board where a piece slides in and a
// line clears, a ticking timer bar, a bomb counting down, a colour group popping. Built from nodes
// and tweens on real time, it loops from a clean board for as long as its node is shown.
class IntroDemo : public Component {
  public:
    enum class Kind { Classic, Tutorial, Combo, Plus, Timer, Bomb, Color };
    // (row, column) on the demo board.
    using Cell = std::pair<int, int>;
    // A block already on the board when a round starts.
    struct Fill {
        int row, column;
        const char* sprite;
    };

    // "classic", "tutorial", "combo", "plus", "timer", "bomb", "color".
    static std::optional<Kind> KindFromName(const std::string& name);

    Kind kind = Kind::Classic;
    // Where a piece waits before it moves onto the board: beside it, like a tray slot.
    static constexpr float kSlotX = 178;

    void OnEnable() override;
    // Rounds played since the node was last shown (a round ends when the board resets).
    int Rounds() const { return rounds_; }
    // The demo board's cell, filled or not; nullptr outside the board.
    Node* CellNode(int row, int column) const;
    bool IsFilled(int row, int column) const;

  private:
    struct Board {
        int rows = 0, columns = 0;
        float pitch = 0;
        Vec2 centre;
    };

    Routine Loop();
    Routine ClassicRound();
    Routine TutorialRound();
    Routine ComboRound();
    Routine PlusRound();
    Routine TimerRound();
    Routine BombRound();
    Routine ColorRound();
    // A piece appears in the tray spot, moves onto its cells and is written into the board.
    Routine Drop(std::vector<Cell> cells, std::string sprite, Vec2 from, bool withHand);
    // The listed cells break one after the other.
    Routine Clear(std::vector<Cell> cells, float gap);

    Node* Stage() const { return stage_.Get(); }
    Vec2 SlotSpot() const { return {kSlotX, board_.centre.y}; }
    void NewStage();
    void BuildBoard(int rows, int columns, float pitch, Vec2 centre);
    void FillCells(const std::vector<Cell>& cells, const std::string& sprite);
    void SetCells(std::span<const Fill> fills);
    Vec2 CellPosition(int row, int column) const;
    Vec2 CentreOf(const std::vector<Cell>& cells) const;
    void SetCell(int row, int column, const std::string& sprite);
    void BreakCell(int row, int column);
    void Burst(Vec2 at, Color colour, int count);
    Node* MakePiece(const std::vector<Cell>& cells, const std::string& sprite);
    Node* MakeHand();
    void FloatTip(const std::string& text, Vec2 at, Color colour);
    Node* MakeBombLabel(int row, int column, int count);
    Node* MakeTimerBar();
    void FadeInStage();

    NodeHandle stage_;
    Board board_;
    std::vector<NodeHandle> cells_;
    std::vector<std::string> sprites_;
    NodeHandle timerFill_, timerText_, bombLabel_;
    float timerLeft_ = 0;
    uint32_t burstSeed_ = 1;
    int rounds_ = 0;
};

}  // namespace tf
