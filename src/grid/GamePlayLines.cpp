// The clearing half of the square-grid screen: full rows and columns, the color mode's groups, and
// the break effect of a cleared cell.
#include <algorithm>

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Particles.h"
#include "engine/util/Saturating.h"
#include "grid/GamePlay.h"
#include "grid/GridHooks.h"
#include "grid/LineClear.h"
#include "present/AudioManager.h"

namespace tf {

namespace {

// Matches the burst to the block's sprite name; an unlisted name gives white.
Color ParticleColour(const std::string& sprite) {
    if (sprite == "blue") return Color::Bytes(68, 213, 254, 255);
    if (sprite == "green") return {0, 1, 0, 1};
    if (sprite == "orange") return Color::Bytes(255, 235, 4, 255);
    if (sprite == "purple") return Color::Bytes(138, 43, 226, 255);
    if (sprite == "red") return {1, 0, 0, 1};
    return {1, 1, 1, 1};
}

void PlayClearSounds(AudioType first, AudioType combo) {
    auto& audio = AudioManager::Instance();
    audio.PlayAudio(first);
    if (combo != AudioType::None) audio.PlayAudio(combo, false, 0.5f);
}

}  // namespace

Routine GamePlay::CheckForRowColumn() {
    if (Mode() == GameMode::color)
        co_await ClearColorGroups();
    else
        co_await ClearFullLines();
}

Routine GamePlay::ClearFullLines() {
    int lines = 0;
    // The callback does two jobs for a line: it reports the direction to the tutorial, if one
    // runs, and adds kSecondsPerLine to the clock. SetTimer returns at once outside the timer
    // mode, so no mode check is needed here.
    std::vector<Cell> clear = LineClear::FullRowsAndColumns(*board_, lines, [this](bool column) {
        if (TutorialRunning())
            if (auto& tell = GridHooks::Get().tutorialLine) tell(*this, column ? "column" : "row");
        SetTimer(kSecondsPerLine);
    });
    if (lines == 0) co_return;

    if (lines == 1)
        PlayClearSounds(AudioType::singleLine, AudioType::None);
    else if (lines == 2)
        PlayClearSounds(AudioType::doubleLine, AudioType::combo_5_good);
    else
        PlayClearSounds(AudioType::multiLine, AudioType::combo_7_excellent);

    // The document and the score are final at the drop; the cell-by-cell clear only shows it, so
    // a save (focus loss, pause, kill) during the animation never stores a half-cleared row.
    std::vector<Cell> bombs;
    // Only bombs whose block still shows a label count towards the bonus. The search keeps a cell
    // that is listed twice, as where a row and a column cross, from counting twice.
    for (const Cell& at : clear) {
        BombModedetails* bomb = Mode() == GameMode::bomb ? board_->FindBomb(at.first, at.second) : nullptr;
        bool armed = bomb && bomb->block.block && bomb->block.block->HasLabel();
        if (armed && std::find(bombs.begin(), bombs.end(), at) == bombs.end()) bombs.push_back(at);
    }
    // One line is worth 100 points, two are worth 300 and three 600.
    int points = 50 * lines * (lines + 1);
    // One armed bomb doubles the points and two multiply them by four, so two lines with two bombs
    // give 300 * 4 = 1200.
    if (!bombs.empty()) points *= 2 * static_cast<int>(bombs.size());
    // This must come before the first co_await below, since the coroutine can be suspended there
    // while the game saves.
    WriteClearedCells(clear, points);
    co_await LineClear::ClearCells(clear, [this](int row, int column) {
        BreakCell(row, column);
        if (Mode() == GameMode::bomb) board_->RemoveBombAt(row, column);
        // The coins come from the entry being removed, so the payout depends on the cell still
        // having one. If the cell's node is not found, the coins start from the zero position.
        if (std::optional<int> coins = board_->RemoveItemAt(row, column))
            if (auto& pay = GridHooks::Get().startTipCoin) {
                Node* boardNode = Find(kBoard);
                Node* cell = boardNode ? boardNode->Find(BlockManager::CellName(row, column)) : nullptr;
                pay(*coins, cell ? cell->LocalPosition() : Vec2{});
            }
    });
    Context::Current().scheduler.Start(UpdateScore(points, true, true), nodePtr());
}

// Stores the cells as empty, without bomb or coin, and adds the points. The cells on the board
// itself are left alone; the callers empty them afterwards through BreakCell.
void GamePlay::WriteClearedCells(const std::vector<Cell>& cells, int points) {
    GameDataManager& doc = GameDataManager::Instance();
    for (auto [row, column] : cells) {
        if (!board_->GetBlockData(row, column)) continue;
        doc.createBlockElement(row, column, BlockColorNameText(BlockColorName::NONE));
        doc.removeBombNode(row, column);
        doc.removeItemNode(row, column);
    }
    // The sum is saturating so that a huge score cannot wrap round. It has to be set before the
    // header, which is written from Score().
    Score(SaturatingAdd(Score(), points));
    doc.SetHeader("currentScore", "score", std::to_string(Score()));
}

// Scans the whole board first and clears afterwards, so removing one group cannot hide another
// that shares cells with it.
Routine GamePlay::ClearColorGroups() {
    ColorBlocksToDestroy.clear();
    for (int c = 0; c < board_->TotalColumns; ++c)
        for (int r = 0; r < board_->TotalRows; ++r)
            if (HasMatch(r, c)) GetColoreBlockDataToDestroy(r, c);
    if (ColorBlocksToDestroy.empty()) co_return;
    // A placement made while this clear runs starts over with the member list; this one keeps its own.
    const std::vector<Cell> cells = ColorBlocksToDestroy;
    const int n = static_cast<int>(cells.size());
    // Three cells give 30 points, four give 60 and five give 90. A group adds at least three
    // cells, so the result is above zero.
    WriteClearedCells(cells, 30 * n - 60);
    co_await LineClear::ClearCells(cells, [this](int row, int column) { BreakCell(row, column); });
    Context::Current().scheduler.Start(UpdateScore(30 * n - 60, true, true), nodePtr());
    // The sound follows the total number of cells, not of groups: up to 4, then 5 to 7, then 8 and
    // more.
    if (n <= 4)
        PlayClearSounds(AudioType::singleLine, AudioType::None);
    else if (n <= 7)
        PlayClearSounds(AudioType::doubleLine, AudioType::combo_5_good);
    else
        PlayClearSounds(AudioType::multiLine, AudioType::combo_7_excellent);
}

void GamePlay::BreakCell(int row, int column) {
    BlockData* cell = board_->GetBlockData(row, column);
    if (!cell) return;
    // The effect reads the block's sprite and tint, so it must be spawned before EmptyCell. A
    // block without a broken sprite in the tray is emptied with no effect.
    if (cell->block && tray_->BlockBrokenSprite(cell->block->SpriteName())) SpawnBreakEffect(*cell);
    board_->EmptyCell(*cell);
}

// The caller must have checked that cell.block is set, as it is dereferenced here without a test.
void GamePlay::SpawnBreakEffect(const BlockData& cell) {
    Node* sample = Find(kSampleBlock);
    Node* boardNode = Find(kBoard);
    Node* cellNode = boardNode ? boardNode->Find(BlockManager::CellName(cell.rowId, cell.columnId)) : nullptr;
    if (!sample || !sample->Parent() || !cellNode) return;
    std::shared_ptr<Node> copy = sample->Clone();
    sample->Parent()->AddChild(copy);
    copy->localScale = {1, 1};
    copy->SetCanvasPosition(cellNode->CanvasPosition());
    Node* shrink = copy->Find("Block");
    // A sample without a "Block" child shrinks as a whole.
    if (!shrink) shrink = copy.get();
    const std::string sprite = cell.block->SpriteName();
    if (auto* image = shrink->GetComponent<Image>()) {
        image->SetSprite(sprite);
        image->color = cell.block->Tint();
    }
    if (auto* burst = copy->GetComponentInChildren<Particles>(true)) {
        burst->startColor = ParticleColour(sprite);
        // Each burst takes the next seed, so neighbouring cells do not share one.
        burst->seed = effectSeed_++;
    }
    copy->SetActive(true);
    NodeHandle handle = copy->Handle();
    // The handle is captured instead of the pointer, because the copy may be gone before the tween
    // ends.
    Context::Current().tweens.Scale(shrink, 0.0f, 0.5f)->OnComplete([handle] {
        if (Node* n = handle.Get()) n->Destroy();
    });
}

// Counts the cells of one face in a straight line, beginning with the neighbour, so the start cell
// is not included. The loop needs no bound of its own: the missing cell past the board's edge ends
// it. With `out` set, the counted cells are appended to it.
int GamePlay::Run(int row, int column, int dRow, int dColumn, int face, bool stopAtEmpty,
                  std::vector<Cell>* out) const {
    int count = 0;
    for (int r = row + dRow, c = column + dColumn;; r += dRow, c += dColumn) {
        const BlockData* cell = board_->GetBlockData(r, c);
        if (!cell || CellBoard::Face(*cell) != face) break;
        if (stopAtEmpty && !cell->isFilled) break;
        ++count;
        if (out) out->push_back({r, c});
    }
    return count;
}

bool GamePlay::HasMatch(int row, int column) const {
    const BlockData* cell = board_->GetBlockData(row, column);
    if (!cell || !cell->isFilled) return false;
    const int face = CellBoard::Face(*cell);
    int count = 1;
    // The four arms are added together, so a cell with one match to its left and one above reaches
    // 1 + 1 + 1 = 3 and passes. Empty cells of the same face count here too, since stopAtEmpty is
    // false.
    for (auto [dr, dc] : {Cell{-1, 0}, Cell{1, 0}, Cell{0, -1}, Cell{0, 1}})
        count += Run(row, column, dr, dc, face, false, nullptr);
    return count >= 3;
}

// Collects the cell and its four straight arms, without following turns further out. Unlike
// HasMatch, the arms stop at empty cells.
void GamePlay::GetColoreBlockDataToDestroy(int row, int column) {
    const BlockData* cell = board_->GetBlockData(row, column);
    if (!cell) return;
    std::vector<Cell> group;
    if (cell->isFilled) group.push_back({row, column});
    const int face = CellBoard::Face(*cell);
    for (auto [dr, dc] : {Cell{-1, 0}, Cell{1, 0}, Cell{0, -1}, Cell{0, 1}})
        Run(row, column, dr, dc, face, true, &group);
    // The size is tested again because the stricter arms can be shorter than those HasMatch
    // counted.
    if (group.size() < 3) return;
    // Each cell of a group usually finds the same group again; three in a row are found three
    // times but stored as three cells, which keeps the score right.
    for (const Cell& c : group)
        if (std::find(ColorBlocksToDestroy.begin(), ColorBlocksToDestroy.end(), c) ==
            ColorBlocksToDestroy.end())
            ColorBlocksToDestroy.push_back(c);
}

}  // namespace tf
