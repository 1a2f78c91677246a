// The clearing half of the hex screen: the full lines of the three families, cell by cell, and the
// break effect of a cleared cell.
#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Particles.h"
#include "grid/CellView.h"
#include "grid/LineClear.h"
#include "hex/GameHexPlay.h"
#include "hex/HexLines.h"
#include "present/AudioManager.h"
#include "progress/ItemManager.h"

namespace tf {

namespace {

// The burst takes the colour of the cell's block, whatever its sprite is called on this board.
Color ParticleColour(BlockColorName colour) {
    switch (colour) {
        case BlockColorName::BLUE:
            return Color::Bytes(68, 213, 254, 255);
        case BlockColorName::GREEN:
            return {0, 1, 0, 1};
        case BlockColorName::ORANGE:
            return Color::Bytes(255, 235, 4, 255);
        case BlockColorName::PURPLE:
            return Color::Bytes(138, 43, 226, 255);
        case BlockColorName::RED:
            return {1, 0, 0, 1};
        default:
            // NONE and colours without a case above, such as YELLOW and BROWN, get a white burst.
            return {1, 1, 1, 1};
    }
}

// Expects at least one line: the last branch takes every count other than 1 and 2, so the caller
// checks for zero first.
void PlayClearSounds(int lines) {
    auto& audio = AudioManager::Instance();
    if (lines == 1) {
        audio.PlayAudio(AudioType::singleLine);
    } else if (lines == 2) {
        audio.PlayAudio(AudioType::doubleLine);
        audio.PlayAudio(AudioType::combo_5_good, false, 0.5f);
    } else {
        audio.PlayAudio(AudioType::multiLine);
        audio.PlayAudio(AudioType::combo_7_excellent, false, 0.5f);
    }
}

}  // namespace

// Detects the full lines, plays their sound, waits until the cells have been cleared, and only
// then starts the score. The result lives in the coroutine's frame, so the cell list stays valid
// across the wait.
Routine GameHexPlay::CheckForRowColumn() {
    const HexLines::Found found =
        HexLines::Detect(*board_, column1List, column2List, board_->TotalRows, board_->TotalColumns);
    if (found.lines >= 1) PlayClearSounds(found.lines);
    co_await LineClear::ClearCells(found.cells,
                                   [this](int row, int column) { ClearListedCell(row, column); });
    // Lines score 50 * n * (n + 1): one gives 100, two give 300, three give 600. Without a line
    // each placed block counts 10, so a PlaceBlockNum of 4 gives 40.
    const int points = found.lines >= 1 ? 50 * found.lines * (found.lines + 1) : PlaceBlockNum * 10;
    Context::Current().scheduler.Start(UpdateScore(points), nodePtr());
}

void GameHexPlay::ClearListedCell(int row, int column) {
    BreakCell(row, column);
    // An item is taken off the board even when its cell node is missing; the coins then fly from
    // the zero position.
    if (std::optional<int> coins = board_->RemoveItemAt(row, column)) {
        Node* cell = CellNode(row, column);
        ItemManager::Instance().TipCoin(*coins, cell ? cell->LocalPosition() : Vec2{}, kCoinTarget,
                                        Find(kTipParent), ItemManager::kFlightSeconds);
    }
}

void GameHexPlay::BreakCell(int row, int column) {
    BlockData* cell = board_->GetBlockData(row, column);
    if (!cell) return;
    // The effect must come before EmptyCell because it copies the block's sprite and tint. A block
    // with no broken sprite is emptied without an effect.
    if (cell->isFilled && cell->block && tray_->BlockBrokenSprite(cell->block->SpriteName()))
        SpawnBreakEffect(*cell);
    board_->EmptyCell(*cell);
}

// The caller must have checked cell.block, which is dereferenced here without a test.
void GameHexPlay::SpawnBreakEffect(const BlockData& cell) {
    Node* sample = Find(kSampleBlock);
    Node* cellNode = CellNode(cell.rowId, cell.columnId);
    if (!sample || !sample->Parent() || !cellNode) return;
    std::shared_ptr<Node> copy = sample->Clone();
    sample->Parent()->AddChild(copy);
    copy->localScale = {1, 1};
    copy->SetCanvasPosition(cellNode->CanvasPosition());
    // Scaling the "Block" child instead of the root leaves the rest of the copy at full size; the
    // root is the fallback when there is no such child.
    Node* shrink = copy->Find("Block");
    if (!shrink) shrink = copy.get();
    const std::string sprite = cell.block->SpriteName();
    if (auto* image = shrink->GetComponent<Image>()) {
        image->SetSprite(sprite);
        image->color = cell.block->Tint();
    }
    // The colour is found by matching the sprite name against the tray's table. The last match
    // wins, and no match leaves NONE.
    BlockColorName colour = BlockColorName::NONE;
    for (const BlockImageDetails& d : tray_->blockImageList)
        if (d.sprite == sprite) colour = d.blockColorName;
    if (auto* burst = copy->GetComponentInChildren<Particles>(true)) {
        burst->startColor = ParticleColour(colour);
        // The counter advances with each burst, so cells broken together do not share a seed.
        burst->seed = effectSeed_++;
    }
    copy->SetActive(true);
    NodeHandle handle = copy->Handle();
    // The copy, burst included, lives for the half second of the shrink. The handle lets the
    // callback cope with a node that is already gone.
    Context::Current().tweens.Scale(shrink, 0.0f, 0.5f)->OnComplete([handle] {
        if (Node* n = handle.Get()) n->Destroy();
    });
}

}  // namespace tf
