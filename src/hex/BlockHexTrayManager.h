#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "grid/Block.h"
#include "grid/BlockImageDetails.h"
#include "grid/BlockTrayManager.h"
#include "grid/UpcomingBlockFillMode.h"

namespace tf {

class BlockManager;
class Context;

// The hexa tray: three slots drawn from one template list at three probability levels. Unlike the
// square tray its pool only grows until a reset, it fills itself when it is created, it never
// keeps slot names in the saved game, and its revive deals three single hexes.
class BlockHexTrayManager {
  public:
    static constexpr int kSlotCount = BlockTrayManager::kSlotCount;
    static constexpr int kLevels = 3;
    static constexpr const char* kCatalogue = "shapes/hexBlockList";
    using SlotShape = BlockTrayManager::SlotShape;
    using View = BlockTrayManager::View;

    struct Hooks {
        // The screen's part of a reset: score 0 and its text "0", TotalMoves 0, the coin list empty.
        std::function<void()> resetGame;
        // Whether the hex game is the one being played (a delayed fill never writes into the
        // document of another mode).
        std::function<bool()> isCurrentGame;
    };

    explicit BlockHexTrayManager(Context& ctx);
    ~BlockHexTrayManager();
    BlockHexTrayManager(const BlockHexTrayManager&) = delete;
    BlockHexTrayManager& operator=(const BlockHexTrayManager&) = delete;

    std::vector<Block> blockList;
    std::vector<BlockImageDetails> blockImageList;
    std::vector<int> ProbabilityPool;
    int blockProbabilityIndex = 0;
    float blockTransitionTime = 0.5f;
    UpcomingBlockFillMode upcomingBlockFillMode = UpcomingBlockFillMode::AddNewOnAllEmpty;

    View* view = nullptr;
    BlockManager* board = nullptr;
    Hooks hooks;

    // Reads the hex templates; an entry whose probe is not one of its cells is logged and skipped.
    void LoadCatalogue();
    // The tray's creation: the pool at level 0, then the first deal.
    void FirstFill();
    void SetBlockProbabilityIndex(int score);
    void FillProbabilityPool();
    static int ProbabilityLevel(int score);
    void OnPlacingBlock();
    void SpawnSuggetedBlocks();
    void ResetGame();
    // The screen opens: a tray left empty (a reset whose deal could not run) is dealt now.
    void OnScreenShown();

    std::string BlockSprite(BlockColorName color) const;
    std::optional<std::string> BlockBrokenSprite(const std::string& spriteName) const;

    const std::optional<SlotShape>& Slot(int slot) const { return slots_.at(static_cast<size_t>(slot)); }
    int FilledSlotCount() const;
    std::array<std::string, kSlotCount> SlotNames() const;
    void PlaceTemplate(int slot, int templateIndex);
    void RemoveSlotShape(int slot);
    int DrawTemplate();
    int FindTemplate(const std::string& savedName) const;
    bool HasNoPlaceLeft(const BlockManager& onBoard) const;
    bool FillPending() const { return fillPending_; }

  private:
    void startGame();
    void MoveSlotShape(int from, int to);
    void blockContainerAnim();
    Routine FillLater(double seconds);
    Routine WriteTrayNamesLater(double seconds);
    RoutineId Run(Routine routine);

    Context& ctx_;
    std::array<std::optional<SlotShape>, kSlotCount> slots_;
    // The tray's timed steps run on no node: a hidden screen must not cancel a reset's deal.
    std::vector<RoutineId> routines_;
    bool fillPending_ = false;
    RoutineId fillRoutine_{};
};

}  // namespace tf
