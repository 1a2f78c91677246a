// The hex screen's extras: coin cells on filled cells and the hammer's one-cell clear.
#include <spdlog/spdlog.h>

#include "core/GameState.h"
#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "grid/CellView.h"
#include "hex/GameHexPlay.h"
#include "present/AudioManager.h"
#include "present/ColorSymbols.h"

namespace tf {

namespace {

constexpr float kCleanStartScale = 1.3f;
constexpr float kCleanHideSeconds = 0.3f;
constexpr float kCleanScaleSeconds = 0.3f;

// Children already destroyed but still listed are ignored too, so only something live on the cell
// makes ItemCleanBlock refuse it.
bool HasLiveChild(const Node& n) {
    // A colour symbol is part of the cell's look, not something on the cell.
    for (const auto& child : n.Children())
        if (!child->IsDestroyed() && !ColorSymbols::IsSymbolNode(*child)) return true;
    return false;
}

}  // namespace

// Runs its cheap refusals first: the move count must be a multiple of kMovesPerCoin (zero passes
// as well) and the board must hold fewer than kMaxCoins items. Bomb and item cells are left out of
// the draw, so a cell never receives a second extra here.
void GameHexPlay::PlaceItem() {
    if (TotalMoves % kMovesPerCoin != 0) return;
    if (static_cast<int>(board_->itemPlacingDetails.size()) >= kMaxCoins) return;
    std::vector<Cell> candidates;
    for (const BlockData& cell : board_->BlockList)
        if (cell.isFilled && !board_->FindBomb(cell.rowId, cell.columnId) &&
            !board_->FindItem(cell.rowId, cell.columnId))
            candidates.push_back({cell.rowId, cell.columnId});
    if (candidates.empty()) return;
    // This relies on the upper bound of RandomRange being exclusive: five candidates must give an
    // index from 0 to 4.
    auto [row, column] = candidates[static_cast<size_t>(
        Context::Current().RandomRange(0, static_cast<int>(candidates.size())))];
    BlockData* cell = board_->GetBlockData(row, column);
    if (!cell) return;
    const int n = GetCoinNum();
    board_->AddItem(*cell, n);
    spdlog::debug("Coin Counter :{}", n);
}

// Level 0 or below gives exactly one coin. Above that the bound grows with the level: level 3
// draws from RandomRange(1, 5), which is 1 to 4 with an exclusive upper bound.
int GameHexPlay::GetCoinNum() {
    const int level = tray_->blockProbabilityIndex;
    return level <= 0 ? 1 : Context::Current().RandomRange(1, level + 2);
}

void GameHexPlay::ItemCleanBlock(Node* object) {
    if (!object || object->Name().find("Block_") == std::string::npos || HasLiveChild(*object)) return;
    auto rc = BlockManager::ResolveCellName(object->Name());
    BlockData* cell = rc ? board_->GetBlockData(rc->first, rc->second) : nullptr;
    if (!cell || !cell->isFilled || board_->FindItem(rc->first, rc->second)) return;
    // The flag drops only after every check has passed, so a refused tap leaves the item enabled.
    // It also drops before the delayed clear starts, not when the cell empties.
    GameState::Get().EnableItem = false;
    SetItemUI();
    currentCleanBlock = {rc->first, rc->second};
    SpawnCleanEffect(*cell);
    Context::Current().scheduler.Start(SetBlockData(rc->first, rc->second), nodePtr());
}

// The hammer gives no points and leaves the document alone: the cell empties on the board only.
Routine GameHexPlay::SetBlockData(int row, int column) {
    co_await Wait(kHammerDelay);
    // The cell is looked up again by its indices, so no BlockData pointer has to stay valid across
    // the wait.
    if (BlockData* cell = board_->GetBlockData(row, column)) {
        cell->isFilled = false;
        board_->SetEmptyLook(*cell);
    }
    // Another clean may have stored its own cell during the wait; the comparison keeps this
    // routine from wiping that newer mark.
    if (currentCleanBlock == Cell{row, column}) currentCleanBlock = {-1, -1};
}

// Builds the effect's template beside the sample block on first need and leaves it inactive,
// because only its clones are shown. The child must keep the name "Block": SpawnCleanEffect and
// CleanEffect both find it by that name.
Node* GameHexPlay::CleanBlock() {
    if (Node* existing = Find(kCleanBlock)) return existing;
    Node* sample = Find(kSampleBlock);
    if (!sample || !sample->Parent()) return nullptr;
    Node* clean = sample->Parent()->CreateChild("cleanBlock");
    clean->sizeDelta = sample->sizeDelta;
    Node* image = clean->CreateChild("Block");
    image->sizeDelta = sample->sizeDelta;
    image->AddComponent<Image>(blockTrayImage, Color{1, 1, 1, 1});
    clean->SetActive(false);
    return clean;
}

void GameHexPlay::SpawnCleanEffect(const BlockData& cell) {
    Node* clean = CleanBlock();
    Node* sample = Find(kSampleBlock);
    Node* cellNode = CellNode(cell.rowId, cell.columnId);
    if (!clean || !sample || !sample->Parent() || !cellNode || !cell.block) return;
    std::shared_ptr<Node> copy = clean->Clone();
    sample->Parent()->AddChild(copy);
    copy->localScale = {1, 1};
    copy->SetCanvasPosition(cellNode->CanvasPosition());
    // The sprite name is read now, while the block is still on the cell; SetBlockData changes the
    // cell's look later.
    const std::string sprite = cell.block->SpriteName();
    if (Node* shown = copy->Find("Block")) {
        shown->localScale = {kCleanStartScale, kCleanStartScale};
        if (auto* image = shown->GetComponent<Image>()) {
            image->SetSprite(tray_->BlockBrokenSprite(sprite).value_or(sprite));
            image->color = {1, 1, 1, 1};
        }
    }
    copy->SetActive(true);
    Context::Current().scheduler.Start(CleanEffect(copy->Handle()), copy.get());
}

// Hides the image for 0.3 seconds, then shows it at scale 1.3 and shrinks it to 1.0 over another
// 0.3 before destroying the copy.
Routine GameHexPlay::CleanEffect(NodeHandle effect) {
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick);
    Node* shown = effect.Get() ? effect.Get()->Find("Block") : nullptr;
    if (auto* image = shown ? shown->GetComponent<Image>() : nullptr) image->SetEnabled(false);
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
