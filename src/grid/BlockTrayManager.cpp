/*
 * Keeps the upcoming shapes as slot records and has an optional View draw the changes. The score
 * picks a probability level, FillProbabilityPool turns the mode's templates into a weighted list
 * of indices, and DrawTemplate picks from it. StartInitGame empties the tray and, after a delay,
 * startGame restores the saved shapes by name or leaves the filling to OnPlacingBlock. After a
 * shape is used its slot has to be emptied before OnPlacingBlock runs, because the refill depends
 * on the number of filled slots. The catalogues must be loaded before a list is chosen, since
 * choosing copies them.
 */
#include "grid/BlockTrayManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

#include "core/GameDataManager.h"
#include "core/GameState.h"
#include "engine/Context.h"
#include "grid/BlockCatalogue.h"
#include "grid/BlockManager.h"

namespace tf {

namespace {
// The position in this array ties a slot to its element in the document, so changing the order
// would bring saved shapes back in other slots.
constexpr const char* kSlotElements[BlockTrayManager::kSlotCount] = {"suggestedObject1", "suggestedObject2",
                                                                     "suggestedObject3"};
constexpr float kSlideInFromX = 200;
}  // namespace

BlockTrayManager::BlockTrayManager(Node* owner) : ctx_(Context::Current()) {
    if (owner) {
        owner_ = owner->Handle();
        // Kept apart from the handle so that Run can tell a tray that was given no owner from one
        // whose owner has since been destroyed.
        hasOwner_ = true;
    }
}

BlockTrayManager::~BlockTrayManager() {
    // The delayed routines use this object when they wake up, so they must not outlive it.
    for (RoutineId id : routines_) ctx_.scheduler.Stop(id);
}

void BlockTrayManager::LoadCatalogues() {
    blockList = BlockCatalogue::Load(ctx_.resources, BlockCatalogue::kBlockList);
    blockPlusList = BlockCatalogue::Load(ctx_.resources, BlockCatalogue::kBlockPlusList);
    blockBombList = BlockCatalogue::Load(ctx_.resources, BlockCatalogue::kBlockBombList);
    blockColorList = BlockCatalogue::Load(ctx_.resources, BlockCatalogue::kBlockColorList);
}

void BlockTrayManager::Run(Routine routine) {
    // Finished routines are dropped on each start, which keeps the list from growing over a long
    // game.
    std::erase_if(routines_, [this](RoutineId id) { return !ctx_.scheduler.IsRunning(id); });
    Node* owner = owner_.Get();
    if (hasOwner_ && !owner) return;  // the screen is gone
    if (RoutineId id = ctx_.scheduler.Start(std::move(routine), owner)) routines_.push_back(id);
}

bool BlockTrayManager::TutorialRunning() const {
    return GameState::Get().gamePlayMode == GameMode::classic &&
           GameDataManager::Instance().isHelpRunning == 1;
}

// The upper bounds are inclusive: 2000 is still level 0, 2001 is level 1, and 100001 is level 3.
// The result indexes a template's blockProbability.
int BlockTrayManager::ProbabilityLevel(int score) {
    if (score <= 2000) return 0;
    if (score <= 10000) return 1;
    if (score <= 100000) return 2;
    return 3;
}

// The chosen catalogue is copied, so a later change to it reaches the tray when this runs again.
// Template indices refer to this copy.
void BlockTrayManager::CheckBlockTrayList() {
    switch (GameState::Get().gamePlayMode) {
        case GameMode::color:
            blockTempList = blockColorList;
            break;
        case GameMode::plus:
            blockTempList = blockPlusList;
            break;
        case GameMode::bomb:
            blockTempList = blockBombList;
            break;
        default:
            blockTempList = blockList;
            break;
    }
}

void BlockTrayManager::FillProbabilityPool() {
    CheckBlockTrayList();
    ProbabilityPool.clear();
    const size_t level = static_cast<size_t>(blockProbabilityIndex);
    // A template's index goes in as many times as its weight at this level. Weights 2, 0, 1 give
    // the pool 0, 0, 2, so template 0 comes up two times in three. A negative weight counts as 0.
    for (size_t t = 0; t < blockTempList.size(); ++t)
        ProbabilityPool.insert(ProbabilityPool.end(),
                               static_cast<size_t>(std::max(0, blockTempList[t].blockProbability[level])),
                               static_cast<int>(t));
    // A Fisher-Yates shuffle from the back: the last of the first n entries is swapped with a
    // random one of them. It relies on RandomRange leaving out its upper bound.
    for (int n = static_cast<int>(ProbabilityPool.size()); n >= 2; --n) {
        int k = ctx_.RandomRange(0, n);
        std::swap(ProbabilityPool[static_cast<size_t>(k)], ProbabilityPool[static_cast<size_t>(n - 1)]);
    }
}

void BlockTrayManager::SetBlockProbabilityIndex(int score) {
    int level = ProbabilityLevel(score);
    // An unchanged level leaves the pool as it is, even if the mode has changed; StartInitGame
    // refills it for that reason.
    if (level == blockProbabilityIndex) return;
    blockProbabilityIndex = level;
    FillProbabilityPool();
}

int BlockTrayManager::DrawTemplate() {
    if (ProbabilityPool.empty()) FillProbabilityPool();
    if (ProbabilityPool.empty()) {
        spdlog::warn("tray: no template to draw at level {} ({} templates)", blockProbabilityIndex,
                     blockTempList.size());
        return -1;
    }
    // The drawn index stays in the pool, so the odds do not shift and the same template can come
    // up several times in a row.
    return ProbabilityPool[static_cast<size_t>(
        ctx_.RandomRange(0, static_cast<int>(ProbabilityPool.size())))];
}

int BlockTrayManager::FindTemplate(const std::string& savedName) const {
    std::string name = savedName;
    const std::string suffix = kCloneSuffix;
    // Removes every occurrence, so a name copied twice, such as "A(Clone)(Clone)", still finds
    // template "A".
    for (size_t at; (at = name.find(suffix)) != std::string::npos;) name.erase(at, suffix.size());
    if (name.empty()) return -1;
    for (size_t i = 0; i < blockTempList.size(); ++i)
        if (blockTempList[i].name == name) return static_cast<int>(i);
    return -1;
}

int BlockTrayManager::FilledSlotCount() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](auto& s) { return s.has_value(); }));
}

std::array<std::string, BlockTrayManager::kSlotCount> BlockTrayManager::SlotNames() const {
    std::array<std::string, kSlotCount> names;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i]) names[i] = slots_[i]->name;
    return names;
}

void BlockTrayManager::PlaceTemplate(int slot, int templateIndex) {
    if (slot < 0 || slot >= kSlotCount) return;
    if (blockTempList.empty()) CheckBlockTrayList();
    // Checked before the slot is cleared, so a bad index leaves the shape already there in place.
    if (templateIndex < 0 || static_cast<size_t>(templateIndex) >= blockTempList.size()) {
        spdlog::warn("tray: no template {} in a list of {}", templateIndex, blockTempList.size());
        return;
    }
    RemoveSlotShape(slot);
    const Block& tmpl = blockTempList[static_cast<size_t>(templateIndex)];
    // The slot holds its own copy of the shape and stays usable after blockTempList is replaced;
    // templateIndex may then point at another template.
    slots_[static_cast<size_t>(slot)] = SlotShape{templateIndex, tmpl.name + kCloneSuffix, tmpl};
    if (view) view->ShowShape(slot, tmpl, slots_[static_cast<size_t>(slot)]->name);
}

void BlockTrayManager::RemoveSlotShape(int slot) {
    // An empty slot returns here, so the view is told just about shapes that were really there.
    if (slot < 0 || slot >= kSlotCount || !slots_[static_cast<size_t>(slot)]) return;
    slots_[static_cast<size_t>(slot)].reset();
    if (view) view->RemoveShape(slot);
}

void BlockTrayManager::MoveSlotShape(int from, int to) {
    if (from < 0 || from >= kSlotCount || to < 0 || to >= kSlotCount || from == to) return;
    if (!slots_[static_cast<size_t>(from)]) return;
    RemoveSlotShape(to);
    slots_[static_cast<size_t>(to)] = std::move(slots_[static_cast<size_t>(from)]);
    // Moving out of an optional leaves it holding a moved-from value. Without this reset the old
    // slot would still count as filled.
    slots_[static_cast<size_t>(from)].reset();
    if (view) view->MoveShape(from, to, blockTransitionTime);
}

void BlockTrayManager::blockContainerAnim() {
    if (view) view->PlayEntrance(blockTransitionTime);
}

void BlockTrayManager::StartInitGame(int score) {
    if (TutorialRunning()) return;
    SetBlockProbabilityIndex(score);
    // Needed although the line above may have filled the pool: that call returns early when the
    // level is unchanged, and the pool could then still belong to another mode's list.
    FillProbabilityPool();
    for (int i = 0; i < kSlotCount; ++i) RemoveSlotShape(i);
    Run(StartGameLater(0.5));
}

Routine BlockTrayManager::StartGameLater(double seconds) {
    co_await Wait(seconds);
    startGame();
}

void BlockTrayManager::startGame() {
    if (!TutorialRunning()) {
        GameDataManager& doc = GameDataManager::Instance();
        int restored = 0;
        for (int i = 0; i < kSlotCount; ++i) {
            int t = FindTemplate(doc.GetHeader(kSlotElements[i], "objectName"));
            // An empty or unknown saved name leaves its slot empty.
            if (t < 0) continue;
            PlaceTemplate(i, t);
            ++restored;
        }
        blockContainerAnim();
        // One restored shape is enough to keep the tray as it was saved, gaps included, since a
        // game can be left with part of the tray used.
        if (restored > 0) return;
    }
    // In the tutorial this call returns at once, and the delayed write below still runs.
    OnPlacingBlock();
    Run(WriteTrayNamesLater(1.0));
}

Routine BlockTrayManager::WriteTrayNamesLater(double seconds) {
    co_await Wait(seconds);
    // The names are read after the wait, so the snapshot gets the tray as it stands then, not as
    // it was when the routine started.
    GameDataManager::Instance().WriteTrayNamesToCurrentMove(SlotNames());
}

void BlockTrayManager::OnPlacingBlock() {
    if (TutorialRunning()) return;
    const int filled = FilledSlotCount();
    // Two filled slots mean that one shape was just used. In this mode the tray is topped up at
    // once; otherwise it is refilled when all slots are empty.
    if (upcomingBlockFillMode == UpcomingBlockFillMode::AddNewOnAnyUse && filled == 2) {
        for (int i = 0; i < kSlotCount; ++i)
            if (!slots_[static_cast<size_t>(i)]) {
                // Closes the gap from the left so that the last slot is free for the new shape:
                // empty, A, B becomes A, B, empty.
                for (int j = i + 1; j < kSlotCount; ++j) MoveSlotShape(j, j - 1);
                break;
            }
        int t = DrawTemplate();
        if (t >= 0) {
            PlaceTemplate(kSlotCount - 1, t);
            if (view) view->SlideIn(kSlotCount - 1, kSlideInFromX, blockTransitionTime);
        }
    } else if (filled == 0) {
        GameDataManager& doc = GameDataManager::Instance();
        for (int i = 0; i < kSlotCount; ++i) {
            int t = doc.PlayFromLastStatus ? FindTemplate(doc.GetHeader(kSlotElements[i], "objectName")) : -1;
            if (t < 0) t = DrawTemplate();
            if (t >= 0) PlaceTemplate(i, t);
        }
        blockContainerAnim();
    }
    // Also runs when nothing was refilled, so that the document records the slot just used as
    // empty.
    WriteSlotNamesToDocument();
}

void BlockTrayManager::WriteSlotNamesToDocument() {
    GameDataManager& doc = GameDataManager::Instance();
    auto names = SlotNames();
    for (int i = 0; i < kSlotCount; ++i)
        doc.SetHeader(kSlotElements[i], "objectName", names[static_cast<size_t>(i)]);
}

void BlockTrayManager::SpawnSuggetedBlocks(bool /*isUndo*/) {
    if (blockTempList.empty()) CheckBlockTrayList();
    const bool colorMode = GameState::Get().gamePlayMode == GameMode::color;
    // The revive must leave a playable game: the smallest template of the list (its first single
    // cell) fits any board with one hole. The classic list opens with the tutorial's domino.
    size_t smallest = 0;
    // The strict comparison keeps the first of equally small templates. With an empty list the
    // index stays 0 and PlaceTemplate turns it down.
    for (size_t t = 1; t < blockTempList.size(); ++t)
        if (blockTempList[t].ObjectDetails.objectBlocksids.size() <
            blockTempList[smallest].ObjectDetails.objectBlocksids.size())
            smallest = t;
    for (int i = 0; i < kSlotCount; ++i) {
        RemoveSlotShape(i);
        PlaceTemplate(i, colorMode ? i : static_cast<int>(smallest));
    }
    blockContainerAnim();
}

void BlockTrayManager::ResetGame() {
    ProbabilityPool.clear();
    blockProbabilityIndex = 0;
    FillProbabilityPool();
    GameDataManager::Instance().ResetDocumentForTray();
    // Rebuilds the cells and marks the kept bomb entries again. ClearBombEntries below needs those
    // marks to find the cells it must clean, so it has to come later.
    if (board) board->ReInitializeBlocks();
    for (int i = 0; i < kSlotCount; ++i) RemoveSlotShape(i);
    if (board) board->ClearBombEntries();
    if (hooks.resetGame) hooks.resetGame();
}

bool BlockTrayManager::HasNoPlaceLeft(const BlockManager& onBoard) const {
    bool anyShape = false;
    for (const auto& slot : slots_) {
        if (!slot) continue;
        anyShape = true;
        if (onBoard.FitsAnywhere(slot->shape.ObjectDetails)) return false;
    }
    // An empty tray gives false, so the moment before a refill is not taken for a lost game.
    return anyShape;
}

std::string BlockTrayManager::BlockSprite(BlockColorName color) const {
    // The tf:: prefix is required: inside the class the plain name finds this method, not the free
    // function.
    return tf::BlockSprite(blockImageList, color);
}

std::optional<std::string> BlockTrayManager::BlockBrokenSprite(const std::string& spriteName) const {
    return tf::BlockBrokenSprite(blockImageList, spriteName);
}

}  // namespace tf
