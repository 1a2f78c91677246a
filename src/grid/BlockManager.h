#pragma once
#include <functional>

#include "grid/CellBoard.h"
#include "grid/GameDocumentStore.h"

namespace tf {

class GameDataManager;

// The square-grid board: a CellBoard recorded in the saved game document, with the three ways the
// board is rebuilt (from the saved document, empty, from the previous-move snapshot) and its
// screen's hooks.
class BlockManager : public CellBoard {
  public:
    // What the board asks of its game screen. Unset hooks are skipped.
    struct Hooks {
        // Score := value, and the score text shows it.
        std::function<void(int)> setScore;
        // Timer mode: restart the timer with this many seconds left.
        std::function<void(int)> restartTimer;
        // Timer mode: add seconds to the timer (clamped by the timer).
        std::function<void(int)> addTime;
        std::function<void()> hideUndo;
        // Refill the tray with the revive shapes (the tray's SpawnSuggetedBlocks(true)).
        std::function<void()> spawnReviveShapes;
    };

    BlockManager();
    ~BlockManager() override;

    Hooks hooks;

    // The board became active: size from the mode and tutorial flag, the empty tint from the theme.
    void OnEnable(bool isDarkTheme);
    void OnThemeChanged(bool isDarkTheme);

    void InitializeBlocks();
    void ReInitializeBlocks();
    void ProcessUndo();

  private:
    GameDataManager& Doc() const;
    // Reads the cell's elements of the current document into its record, its look and the entry
    // lists (the "block" element first, so the entries copy the filled state).
    void ApplyDocument(BlockData& cell);

    GameDocumentStore documentStore_;
};

}  // namespace tf
