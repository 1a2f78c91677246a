// The square-grid screen's extras: coin pick-ups on filled cells and the hammer's one-cell clear.
#include <spdlog/spdlog.h>

#include "core/GameState.h"
#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "grid/GamePlay.h"
#include "present/AudioManager.h"
#include "present/ColorSymbols.h"

namespace tf {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
// The effect's image lands from this scale, so the blow reads as a thump.
constexpr float kCleanStartScale = 1.3f;
// The copy's image stays disabled for this long before the blow appears.
constexpr float kCleanHideSeconds = 0.3f;
constexpr float kCleanScaleSeconds = 0.3f;

// Destroyed children are skipped because they may still sit in the child list.
bool HasLiveChild(const Node& n) {
    // A colour symbol is part of the cell's look, not something on the cell.
    for (const auto& child : n.Children())
        if (!child->IsDestroyed() && !ColorSymbols::IsSymbolNode(*child)) return true;
    return false;
}

}  // namespace

// The walk starts at the object itself and goes up, so the nearest GamePlay wins; a null object
// gives nullptr.
GamePlay* GamePlay::Owning(Node* object) {
    for (Node* n = object; n; n = n->Parent())
        if (auto* game = n->GetComponent<GamePlay>()) return game;
    return nullptr;
}

void GamePlay::PlaceItem() {
    // Only move counts divisible by kMovesPerCoin go on, and a count of 0 passes too.
    if (TotalMoves % kMovesPerCoin != 0) return;
    BlockManager& board = *board_;
    if (static_cast<int>(board.itemPlacingDetails.size()) >= kMaxCoins) return;
    std::vector<Cell> candidates;
    for (const BlockData& cell : board.BlockList)
        if (cell.isFilled && !board.FindBomb(cell.rowId, cell.columnId) &&
            !board.FindItem(cell.rowId, cell.columnId))
            candidates.push_back({cell.rowId, cell.columnId});
    // With no filled cell free of both bomb and coin, this move gets no coin, and the random pick
    // below never sees an empty list.
    if (candidates.empty()) return;
    Context& ctx = Context::Current();
    auto [row, column] =
        candidates[static_cast<size_t>(ctx.RandomRange(0, static_cast<int>(candidates.size())))];
    BlockData* cell = board.GetBlockData(row, column);
    if (!cell) return;
    const int n = GetCoinNum();
    board.AddItem(*cell, n);
    spdlog::debug("Coin Counter :{}", n);
}

// The coin's worth rises with the tray's probability index: 0, 1, and one shared case for anything
// else. In plus mode at index 1, range(3, 5) asks the generator for 3 up to but not including 6,
// so the coin is worth 3, 4 or 5.
int GamePlay::GetCoinNum() const {
    const int level = tray_->blockProbabilityIndex;
    Context& ctx = Context::Current();
    // Ranges are inclusive; the generator's upper bound is not.
    auto range = [&ctx](int low, int high) { return ctx.RandomRange(low, high + 1); };
    switch (Mode()) {
        case GameMode::bomb:
        case GameMode::plus:
            return level == 0 ? 2 : level == 1 ? range(3, 5) : range(3, 6);
        case GameMode::timer:
            return level == 0 ? 2 : level == 1 ? range(3, 4) : range(4, 6);
        default:
            return level == 0 ? 1 : level == 1 ? 2 : range(3, 4);
    }
}

void GamePlay::ItemCleanBlock(Node* object) {
    // A cell that carries a live child other than a colour symbol is refused, as are objects whose
    // name lacks "Block_".
    if (!object || object->Name().find("Block_") == std::string::npos || HasLiveChild(*object)) return;
    auto rc = BlockManager::ResolveCellName(object->Name());
    BlockData* cell = rc ? board_->GetBlockData(rc->first, rc->second) : nullptr;
    if (!cell || !cell->isFilled || board_->FindItem(rc->first, rc->second) ||
        board_->FindBomb(rc->first, rc->second))
        return;
    // The flag drops only after the target has passed the checks above, so a release on an empty,
    // coin or bomb cell leaves it set.
    GameState::Get().EnableItem = false;
    SetItemUI();
    currentCleanBlock = {rc->first, rc->second};
    // The effect has to be spawned while the cell is still full, because it copies the sprite from
    // the cell's block; SetBlockData empties the cell after its wait.
    SpawnCleanEffect(*cell);
    Context::Current().scheduler.Start(SetBlockData(rc->first, rc->second), nodePtr());
}

Routine GamePlay::SetBlockData(int row, int column) {
    co_await Wait(kHammerDelay);
    // The cell is looked up by row and column after the wait instead of holding a pointer across
    // it.
    if (BlockData* cell = board_->GetBlockData(row, column)) board_->EmptyCell(*cell);
    // Another blow may have stored its own cell during the wait; the mark is reset only if it
    // still names this one.
    if (currentCleanBlock == Cell{row, column}) currentCleanBlock = {-1, -1};
}

// Finds the effect's template or builds it beside the sample block, with the sample's size.
// Returns nullptr when there is no sample to copy from.
Node* GamePlay::CleanBlock() {
    if (Node* existing = Find(kCleanBlock)) return existing;
    Node* sample = Find(kSampleBlock);
    if (!sample || !sample->Parent()) return nullptr;
    Node* clean = sample->Parent()->CreateChild("cleanBlock");
    clean->sizeDelta = sample->sizeDelta;
    Node* image = clean->CreateChild("Block");
    image->sizeDelta = sample->sizeDelta;
    image->AddComponent<Image>("blue", kWhite);
    // The template itself stays hidden; SpawnCleanEffect activates its clones.
    clean->SetActive(false);
    return clean;
}

void GamePlay::SpawnCleanEffect(const BlockData& cell) {
    Node* clean = CleanBlock();
    Node* sample = Find(kSampleBlock);
    Node* boardNode = Find(kBoard);
    Node* cellNode = boardNode ? boardNode->Find(BlockManager::CellName(cell.rowId, cell.columnId)) : nullptr;
    if (!clean || !sample || !sample->Parent() || !cellNode || !cell.block) return;
    std::shared_ptr<Node> copy = clean->Clone();
    sample->Parent()->AddChild(copy);
    copy->localScale = {1, 1};
    // The copy and the cell hang under different parents, so the position is carried over in
    // canvas space.
    copy->SetCanvasPosition(cellNode->CanvasPosition());
    const std::string sprite = cell.block->SpriteName();
    if (Node* shown = copy->Find("Block")) {
        shown->localScale = {kCleanStartScale, kCleanStartScale};
        if (auto* image = shown->GetComponent<Image>()) {
            // Without a broken variant in the tray the effect shows the block's own sprite.
            image->SetSprite(tray_->BlockBrokenSprite(sprite).value_or(sprite));
            image->color = kWhite;
        }
    }
    copy->SetActive(true);
    Context::Current().scheduler.Start(CleanEffect(copy->Handle()), copy.get());
}

// Plays the click at once, keeps the image hidden for 0.3 s, then shrinks it from 1.3 to 1 in
// another 0.3 s and destroys the copy.
Routine GamePlay::CleanEffect(NodeHandle effect) {
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick);
    Node* shown = effect.Get() ? effect.Get()->Find("Block") : nullptr;
    Image* image = shown ? shown->GetComponent<Image>() : nullptr;
    if (image) image->SetEnabled(false);
    co_await Wait(kCleanHideSeconds);
    // The copy may have been destroyed during the wait, so the handle is resolved again and the
    // earlier pointers are not reused.
    Node* copy = effect.Get();
    if (!copy) co_return;
    shown = copy->Find("Block");
    if (!shown) {
        copy->Destroy();
        co_return;
    }
    if (auto* img = shown->GetComponent<Image>()) img->SetEnabled(true);
    Context::Current().tweens.Scale(shown, 1.0f, kCleanScaleSeconds)->OnComplete([effect] {
        if (Node* n = effect.Get()) n->Destroy();
    });
}

}  // namespace tf
