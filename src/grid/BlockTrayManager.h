#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "grid/Block.h"
#include "grid/BlockImageDetails.h"
#include "grid/UpcomingBlockFillMode.h"

namespace tf {

class BlockManager;
class Context;

// The tray of three upcoming shapes: the template list of the mode, the weighted draw pool that
// hardens with the score, the fills after placements, the saved slot names, the revive shapes and
// the reset. The model keeps a record per slot; a View draws the copies.
class BlockTrayManager {
  public:
    static constexpr int kSlotCount = 3;
    static constexpr const char* kCloneSuffix = "(Clone)";

    // The copy of a template sitting in a slot.
    struct SlotShape {
        int templateIndex = -1;  // in blockTempList when it was placed
        std::string name;        // the template's name + "(Clone)"
        Block shape;
    };

    // Draws the slots' copies. Slots are the container's children 0 to 2.
    class View {
      public:
        virtual ~View() = default;
        // A copy of `shape` named `name` becomes the slot's child: anchored (0, 0, 0), local scale
        // (0.6, 0.6, 1), active.
        virtual void ShowShape(int slot, const Block& shape, const std::string& name) = 0;
        virtual void RemoveShape(int slot) = 0;
        // The copy in `from` is re-parented to `to` and tweens its local x to 0.
        virtual void MoveShape(int from, int to, float seconds) = 0;
        // The copy in `slot` tweens its local x from `fromX` to where it is (move-from).
        virtual void SlideIn(int slot, float fromX, float seconds) = 0;
        // The tray entrance: the container's local x from 50 to 0 (move-from), y kept.
        virtual void PlayEntrance(float seconds) = 0;
    };

    struct Hooks {
        // The game screen's part of a reset: score 0 and its text "0", TotalMoves 0, the timer
        // bar full and the timer restarted at 120 seconds.
        std::function<void()> resetGame;
    };

    // `owner`, when given, is the node the tray's timed steps run on (they stop with it).
    explicit BlockTrayManager(Node* owner = nullptr);
    ~BlockTrayManager();
    BlockTrayManager(const BlockTrayManager&) = delete;
    BlockTrayManager& operator=(const BlockTrayManager&) = delete;

    std::vector<Block> blockList;       // classic, timer and any other mode
    std::vector<Block> blockPlusList;   // plus
    std::vector<Block> blockBombList;   // bomb
    std::vector<Block> blockColorList;  // color
    std::vector<Block> blockTempList;   // the active list
    std::vector<BlockImageDetails> blockImageList = DefaultBlockImageList();
    std::vector<int> ProbabilityPool;
    int blockProbabilityIndex = 0;
    float blockTransitionTime = 0.5f;
    UpcomingBlockFillMode upcomingBlockFillMode = UpcomingBlockFillMode::AddNewOnAllEmpty;

    View* view = nullptr;
    BlockManager* board = nullptr;
    Hooks hooks;

    // Reads the four template lists from data/shapes.
    void LoadCatalogues();

    void StartInitGame(int score);
    void SetBlockProbabilityIndex(int score);
    void OnPlacingBlock();
    // Fills every slot with the revive shapes: the first template (color mode: the first three).
    // Revive and undo are its only callers and behave alike, whatever the flag.
    void SpawnSuggetedBlocks(bool isUndo = true);
    void ResetGame();
    void FillProbabilityPool();
    void CheckBlockTrayList();
    static int ProbabilityLevel(int score);

    std::string BlockSprite(BlockColorName color) const;
    std::optional<std::string> BlockBrokenSprite(const std::string& spriteName) const;

    const std::optional<SlotShape>& Slot(int slot) const { return slots_.at(static_cast<size_t>(slot)); }
    int FilledSlotCount() const;
    // The copies' names per slot, "" for an empty slot.
    std::array<std::string, kSlotCount> SlotNames() const;
    // Puts a copy of blockTempList[templateIndex] into the slot (the tutorial's tray uses it too).
    void PlaceTemplate(int slot, int templateIndex);
    // The slot's copy is gone: used by a placement, or removed.
    void RemoveSlotShape(int slot);
    void MoveSlotShape(int from, int to);
    // A template index drawn from the pool; -1 when there is nothing to draw.
    int DrawTemplate();
    // The index in blockTempList of a saved copy name ("(Clone)" stripped); -1 when none.
    int FindTemplate(const std::string& savedName) const;
    // True when the tray holds shapes and none of them fits anywhere on the board (NoPlace).
    bool HasNoPlaceLeft(const BlockManager& onBoard) const;
    // The classic tutorial runs: the tray neither starts nor refills by itself.
    bool TutorialRunning() const;
    void blockContainerAnim();

  private:
    void startGame();
    Routine StartGameLater(double seconds);
    Routine WriteTrayNamesLater(double seconds);
    void WriteSlotNamesToDocument();
    void Run(Routine routine);

    Context& ctx_;
    NodeHandle owner_;
    bool hasOwner_ = false;
    std::array<std::optional<SlotShape>, kSlotCount> slots_;
    std::vector<RoutineId> routines_;
};

}  // namespace tf
