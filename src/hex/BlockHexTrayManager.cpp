/*
 * Keeps the shapes of the three hex tray slots and decides when new ones are dealt. Templates are
 * read into a list, a weighted pool holds indices into that list, and a draw turns a random pool
 * entry into a slot's shape. The slots are the state that counts: the view is told of each change
 * afterwards and may be missing. The catalogue has to be loaded before the first fill, since the
 * pool is built from it. Later deals go through OnPlacingBlock, whether a placement, the delayed
 * fill after a reset or the opening screen asks for them.
 */
#include "hex/BlockHexTrayManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "grid/BlockCatalogue.h"
#include "grid/BlockManager.h"
#include "hex/HexArt.h"

namespace tf {

namespace {
// Header elements of the game document by slot index; a slot's saved shape name is the objectName
// attribute of its element.
constexpr const char* kSlotElements[BlockHexTrayManager::kSlotCount] = {
    "suggestedObject1", "suggestedObject2", "suggestedObject3"};
constexpr float kSlideInFromX = 200;
constexpr double kResetFillDelay = 0.5;
constexpr double kTrayNamesDelay = 1.0;

// Looks for a cell at row 0, column 0, the offset that stands for the probe. A shape without cells
// fails as well.
bool ProbeOnACell(const Block& b) {
    return std::any_of(b.ObjectDetails.objectBlocksids.begin(), b.ObjectDetails.objectBlocksids.end(),
                       [](const BlockShapeDetails& d) { return d.rowID == 0 && d.columnId == 0; });
}
}  // namespace

BlockHexTrayManager::BlockHexTrayManager(Context& ctx) : blockImageList(HexArt::ImageList()), ctx_(ctx) {}

BlockHexTrayManager::~BlockHexTrayManager() {
    // The routines are coroutines that use this object after their wait, so none may outlive it.
    for (RoutineId id : routines_) ctx_.scheduler.Stop(id);
}

void BlockHexTrayManager::LoadCatalogue() {
    // The pool and the slots hold indices into this list, so a reload has to come before the pool
    // is filled, not after.
    blockList.clear();
    for (Block& b : BlockCatalogue::Load(ctx_.resources, kCatalogue, kLevels)) {
        // A probe off the shape's cells could anchor the shape on a cell it does not cover.
        if (!ProbeOnACell(b)) {
            spdlog::warn("shape catalogue {}: {} skipped: its probe is not one of its cells", kCatalogue,
                         b.name);
            continue;
        }
        blockList.push_back(std::move(b));
    }
    if (blockList.empty()) spdlog::error("hex tray: no templates; the tray stays empty");
}

RoutineId BlockHexTrayManager::Run(Routine routine) {
    // Finished routines are forgotten here, at the next start, which keeps the list from growing
    // over a long session.
    std::erase_if(routines_, [this](RoutineId id) { return !ctx_.scheduler.IsRunning(id); });
    RoutineId id = ctx_.scheduler.Start(std::move(routine), nullptr);
    if (id) routines_.push_back(id);
    return id;
}

// Both limits belong to the lower level: 2000 gives 0, 2001 and 10000 give 1, 10001 gives 2.
int BlockHexTrayManager::ProbabilityLevel(int score) {
    if (score <= 2000) return 0;
    if (score <= 10000) return 1;
    return 2;
}

// Appends each template's index as often as its weight at the current level says and keeps what
// the pool already held. A template weighing 3 at level 0 and 1 at level 1 has 6 entries after the
// first fill and 7 once level 1 is reached. Negative weights count as 0.
void BlockHexTrayManager::FillProbabilityPool() {
    const size_t level = static_cast<size_t>(std::clamp(blockProbabilityIndex, 0, kLevels - 1));
    for (size_t t = 0; t < blockList.size(); ++t)
        ProbabilityPool.insert(ProbabilityPool.end(),
                               static_cast<size_t>(std::max(0, blockList[t].blockProbability[level])),
                               static_cast<int>(t));
    // Shuffles the whole pool, old entries included, by swapping a random entry among the first n
    // into place n - 1. A pool of one or none is left as it is.
    for (int n = static_cast<int>(ProbabilityPool.size()); n >= 2; --n) {
        int k = ctx_.RandomRange(0, n);
        std::swap(ProbabilityPool[static_cast<size_t>(k)], ProbabilityPool[static_cast<size_t>(n - 1)]);
    }
}

void BlockHexTrayManager::SetBlockProbabilityIndex(int score) {
    const int level = ProbabilityLevel(score);
    // Without this check every score change within a level would add that level's weights again
    // and skew the draw.
    if (level == blockProbabilityIndex) return;
    blockProbabilityIndex = level;
    FillProbabilityPool();
}

// Drawing does not use up the entry, so one deal can hold the same template twice. Returns -1 on
// an empty pool, which callers treat as nothing to place.
int BlockHexTrayManager::DrawTemplate() {
    if (ProbabilityPool.empty()) return -1;
    return ProbabilityPool[static_cast<size_t>(
        ctx_.RandomRange(0, static_cast<int>(ProbabilityPool.size())))];
}

int BlockHexTrayManager::FindTemplate(const std::string& savedName) const {
    std::string name = savedName;
    const std::string suffix = BlockTrayManager::kCloneSuffix;
    // Slot names carry the clone suffix but template names do not, so every occurrence is cut out
    // before the comparison.
    for (size_t at; (at = name.find(suffix)) != std::string::npos;) name.erase(at, suffix.size());
    if (name.empty()) return -1;
    for (size_t i = 0; i < blockList.size(); ++i)
        if (blockList[i].name == name) return static_cast<int>(i);
    return -1;
}

int BlockHexTrayManager::FilledSlotCount() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](auto& s) { return s.has_value(); }));
}

std::array<std::string, BlockHexTrayManager::kSlotCount> BlockHexTrayManager::SlotNames() const {
    std::array<std::string, kSlotCount> names;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i]) names[i] = slots_[i]->name;
    return names;
}

void BlockHexTrayManager::PlaceTemplate(int slot, int templateIndex) {
    if (slot < 0 || slot >= kSlotCount) return;
    if (templateIndex < 0 || static_cast<size_t>(templateIndex) >= blockList.size()) return;
    // Runs only after both index checks, so a bad index leaves the slot's present shape alone.
    RemoveSlotShape(slot);
    const Block& tmpl = blockList[static_cast<size_t>(templateIndex)];
    slots_[static_cast<size_t>(slot)] =
        SlotShape{templateIndex, tmpl.name + BlockTrayManager::kCloneSuffix, tmpl};
    if (view) view->ShowShape(slot, tmpl, slots_[static_cast<size_t>(slot)]->name);
}

void BlockHexTrayManager::RemoveSlotShape(int slot) {
    if (slot < 0 || slot >= kSlotCount || !slots_[static_cast<size_t>(slot)]) return;
    slots_[static_cast<size_t>(slot)].reset();
    if (view) view->RemoveShape(slot);
}

void BlockHexTrayManager::MoveSlotShape(int from, int to) {
    if (!slots_[static_cast<size_t>(from)]) return;
    RemoveSlotShape(to);
    slots_[static_cast<size_t>(to)] = std::move(slots_[static_cast<size_t>(from)]);
    // A moved-from optional still has a value, so without this reset the slot would go on counting
    // as filled.
    slots_[static_cast<size_t>(from)].reset();
    if (view) view->MoveShape(from, to, blockTransitionTime);
}

void BlockHexTrayManager::blockContainerAnim() {
    if (view) view->PlayEntrance(blockTransitionTime);
}

// The level is set to 0 with a fill and the pool filled once more, so a fresh pool holds the
// level-0 weights twice, whatever the level was.
void BlockHexTrayManager::FirstFill() {
    blockProbabilityIndex = 0;
    FillProbabilityPool();
    FillProbabilityPool();
    startGame();
}

void BlockHexTrayManager::startGame() {
    GameDataManager& doc = GameDataManager::Instance();
    int restored = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        int t = FindTemplate(doc.GetHeader(kSlotElements[i], "objectName"));
        if (t < 0) continue;
        PlaceTemplate(i, t);
        ++restored;
    }
    blockContainerAnim();
    // One restored name is enough to skip the deal.
    if (restored > 0) return;
    OnPlacingBlock();
    Run(WriteTrayNamesLater(kTrayNamesDelay));
}

Routine BlockHexTrayManager::WriteTrayNamesLater(double seconds) {
    co_await Wait(seconds);
    if (hooks.isCurrentGame && !hooks.isCurrentGame()) co_return;
    GameDataManager::Instance().WriteTrayNamesToCurrentMove(SlotNames());
}

void BlockHexTrayManager::OnPlacingBlock() {
    // Any call here settles a waiting reset: FillLater finds the flag cleared and does not deal a
    // second time.
    fillPending_ = false;
    const int filled = FilledSlotCount();
    if (upcomingBlockFillMode == UpcomingBlockFillMode::AddNewOnAnyUse && filled == 2) {
        for (int i = 0; i < kSlotCount; ++i)
            if (!slots_[static_cast<size_t>(i)]) {
                // Closes the gap so that the free slot is the last one. With slot 0 used, shapes 1
                // and 2 move to 0 and 1; with slot 2 used, nothing moves.
                for (int j = i + 1; j < kSlotCount; ++j) MoveSlotShape(j, j - 1);
                break;
            }
        if (int t = DrawTemplate(); t >= 0) {
            PlaceTemplate(kSlotCount - 1, t);
            if (view) view->SlideIn(kSlotCount - 1, kSlideInFromX, blockTransitionTime);
        }
    } else if (filled == 0) {
        GameDataManager& doc = GameDataManager::Instance();
        for (int i = 0; i < kSlotCount; ++i) {
            int t = doc.PlayFromLastStatus ? FindTemplate(doc.GetHeader(kSlotElements[i], "objectName")) : -1;
            // The draw is the fallback for a saved name that is empty or no longer in the
            // catalogue.
            if (t < 0) t = DrawTemplate();
            if (t >= 0) PlaceTemplate(i, t);
        }
        blockContainerAnim();
    }
    // A stored hex game never names its tray: resuming it always deals afresh.
    for (const char* element : kSlotElements)
        GameDataManager::Instance().SetHeader(element, "objectName", "");
}

void BlockHexTrayManager::SpawnSuggetedBlocks() {
    for (int i = 0; i < kSlotCount; ++i) {
        // PlaceTemplate clears the slot only when template 0 exists; clearing it here too empties
        // the old tray even with an empty catalogue.
        RemoveSlotShape(i);
        PlaceTemplate(i, 0);
    }
    blockContainerAnim();
}

void BlockHexTrayManager::ResetGame() {
    // Dropping the old entries takes away the weights of the higher levels; the two fills then
    // rebuild the same pool as FirstFill.
    ProbabilityPool.clear();
    blockProbabilityIndex = 0;
    FillProbabilityPool();
    FillProbabilityPool();
    GameDataManager& doc = GameDataManager::Instance();
    doc.ResetDocumentForTray();
    // The square grid's reset document starts its timer at 120; the hex game has no timer.
    doc.SetHeader("timerValue", "time", "0");
    if (board) board->ReInitializeBlocks();
    for (int i = 0; i < kSlotCount; ++i) RemoveSlotShape(i);
    if (hooks.resetGame) hooks.resetGame();
    // Stays set until a deal happens. After two quick resets the first delayed fill deals and
    // clears it, and the second one finds nothing left to do.
    fillPending_ = true;
    fillRoutine_ = Run(FillLater(kResetFillDelay));
}

Routine BlockHexTrayManager::FillLater(double seconds) {
    co_await Wait(seconds);
    // Left pending while another game is played: the next opening of the hex screen deals.
    if (!fillPending_ || (hooks.isCurrentGame && !hooks.isCurrentGame())) co_return;
    OnPlacingBlock();
}

void BlockHexTrayManager::OnScreenShown() {
    if (FilledSlotCount() > 0) return;
    if (fillPending_ && ctx_.scheduler.IsRunning(fillRoutine_)) return;  // the reset's deal is on its way
    OnPlacingBlock();
}

bool BlockHexTrayManager::HasNoPlaceLeft(const BlockManager& onBoard) const {
    bool anyShape = false;
    for (const auto& slot : slots_) {
        if (!slot) continue;
        anyShape = true;
        if (onBoard.FitsAnywhere(slot->shape.ObjectDetails)) return false;
    }
    // An empty tray answers false, so a deal still on its way is not taken for a lost game.
    return anyShape;
}

std::string BlockHexTrayManager::BlockSprite(BlockColorName color) const {
    // The tf:: prefix is needed: inside the class the plain name finds this method, not the free
    // function.
    return tf::BlockSprite(blockImageList, color);
}

std::optional<std::string> BlockHexTrayManager::BlockBrokenSprite(const std::string& spriteName) const {
    return tf::BlockBrokenSprite(blockImageList, spriteName);
}

}  // namespace tf
