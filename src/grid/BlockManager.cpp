#include "grid/BlockManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>

#include "core/GameDataManager.h"
#include "profile/StoredRead.h"
#include "core/GameState.h"
#include "grid/BoardView.h"
#include "grid/CellView.h"

namespace tf {

namespace {

constexpr Color kWhite{1, 1, 1, 1};

std::optional<int> ParseWholeInt(std::string_view s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

}  // namespace

BlockManager::BlockManager() = default;
BlockManager::~BlockManager() = default;

GameDataManager& BlockManager::Doc() const {
    return GameDataManager::Instance();
}

CellView* BlockManager::FindView(int row, int column) const {
    return view ? view->FindCell(row, column) : nullptr;
}

void BlockManager::OnEnable(bool isDarkTheme) {
    const bool tutorial = GameState::Get().gamePlayMode == GameMode::classic && Doc().isHelpRunning == 1;
    TotalRows = TotalColumns = tutorial ? 5 : 10;
    blockColor = ThemeColors[isDarkTheme ? 0 : 1];
}

void BlockManager::OnThemeChanged(bool isDarkTheme) {
    blockColor = ThemeColors[isDarkTheme ? 0 : 1];
    for (BlockData& cell : BlockList) {
        if (!cell.block) continue;
        Color tint = cell.block->Tint();
        if (tint == ThemeColors[0] || tint == ThemeColors[1]) cell.block->SetTint(blockColor);
    }
}

std::optional<std::pair<int, int>> BlockManager::ResolveCellName(std::string_view name) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        size_t cut = name.find('_', start);
        fields.push_back(
            name.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    if (fields.size() < 3) return std::nullopt;
    auto row = ParseWholeInt(fields[1]), column = ParseWholeInt(fields[2]);
    if (!row || !column) return std::nullopt;
    return std::pair{*row, *column};
}

std::string BlockManager::CellName(int row, int column) {
    return "Block_" + std::to_string(row) + "_" + std::to_string(column);
}

void BlockManager::RebuildIndex() {
    index_.assign(static_cast<size_t>(std::max(0, TotalRows * TotalColumns)), -1);
    for (size_t i = 0; i < BlockList.size(); ++i) {
        const BlockData& cell = BlockList[i];
        if (cell.rowId >= 0 && cell.rowId < TotalRows && cell.columnId >= 0 && cell.columnId < TotalColumns)
            index_[static_cast<size_t>(cell.rowId * TotalColumns + cell.columnId)] = static_cast<int>(i);
    }
}

const BlockData* BlockManager::GetBlockData(int row, int column) const {
    // The index is a shortcut only: a record found there is checked, and a miss falls back to the
    // plain search, so a list edited outside the builds still answers correctly.
    if (row >= 0 && row < TotalRows && column >= 0 && column < TotalColumns &&
        index_.size() == static_cast<size_t>(TotalRows * TotalColumns)) {
        int i = index_[static_cast<size_t>(row * TotalColumns + column)];
        if (i >= 0 && static_cast<size_t>(i) < BlockList.size()) {
            const BlockData& cell = BlockList[static_cast<size_t>(i)];
            if (cell.rowId == row && cell.columnId == column) return &cell;
        }
    }
    for (const BlockData& cell : BlockList)
        if (cell.rowId == row && cell.columnId == column) return &cell;
    return nullptr;
}

BlockData* BlockManager::GetBlockData(int row, int column) {
    return const_cast<BlockData*>(std::as_const(*this).GetBlockData(row, column));
}

bool BlockManager::CheckForEmptyBlocks(const BlockShape& shape, int row, int column,
                                       std::vector<BlockData*>& targets) {
    targets.clear();
    if (!std::as_const(*this).CheckForEmptyBlocks(shape, row, column)) return false;
    for (const BlockShapeDetails& s : shape.objectBlocksids)
        targets.push_back(GetBlockData(row + s.rowID, column + s.columnId));
    return true;
}

bool BlockManager::CheckForEmptyBlocks(const BlockShape& shape, int row, int column) const {
    const BlockData* anchor = GetBlockData(row, column);
    if (!anchor || anchor->isFilled) return false;
    for (const BlockShapeDetails& s : shape.objectBlocksids) {
        const BlockData* target = GetBlockData(row + s.rowID, column + s.columnId);
        if (!target || target->isFilled) return false;
    }
    return true;
}

bool BlockManager::CheckForEmptyBlocks(const BlockShape& shape, std::string_view cellName) const {
    auto cell = ResolveCellName(cellName);
    return cell && CheckForEmptyBlocks(shape, cell->first, cell->second);
}

bool BlockManager::FitsAnywhere(const BlockShape& shape) const {
    for (const BlockData& cell : BlockList)
        if (!cell.isFilled && CheckForEmptyBlocks(shape, cell.rowId, cell.columnId)) return true;
    return false;
}

int BlockManager::PlaceShape(const BlockShape& shape, int row, int column) {
    for (const BlockShapeDetails& s : shape.objectBlocksids) {
        BlockData* target = GetBlockData(row + s.rowID, column + s.columnId);
        if (target && !target->isFilled) FillCell(*target, s.blockColorName);
    }
    return static_cast<int>(shape.objectBlocksids.size());
}

void BlockManager::SetEmptyLook(BlockData& cell) const {
    if (!cell.block) return;
    cell.block->SetTint(blockColor);
    cell.block->SetSprite(blockTrayImage);
}

void BlockManager::EmptyCell(BlockData& cell) {
    cell.isFilled = false;
    SetEmptyLook(cell);
    Doc().createBlockElement(cell.rowId, cell.columnId, BlockColorNameText(BlockColorName::NONE));
}

void BlockManager::FillCell(BlockData& cell, BlockColorName color) {
    if (cell.block) {
        cell.block->SetTint(kWhite);
        cell.block->SetSprite(BlockSprite(blockImageList, color));
    }
    cell.isFilled = true;
    Doc().createBlockElement(cell.rowId, cell.columnId, BlockColorNameText(color));
}

// Bomb and coin cells look alike: their own sprite, untinted, with the counter on top.
void BlockManager::ShowCounterCell(BlockData& cell, const std::string& sprite, int counter) {
    if (!cell.block) return;
    cell.block->SetSprite(sprite);
    cell.block->SetTint(kWhite);
    cell.block->AttachLabel(std::to_string(counter));
}

BombModedetails& BlockManager::AddBomb(BlockData& cell, int counter) {
    ShowCounterCell(cell, dynamiteImage, counter);
    Doc().createBombElement(cell.rowId, cell.columnId, counter);
    bombPlacingDetails.push_back({cell, counter});
    return bombPlacingDetails.back();
}

ItemModedetails& BlockManager::AddItem(BlockData& cell, int counter) {
    ShowCounterCell(cell, coinImage, counter);
    Doc().createItemElement(cell.rowId, cell.columnId, counter);
    itemPlacingDetails.push_back({cell, counter});
    return itemPlacingDetails.back();
}

BombModedetails* BlockManager::FindBomb(int row, int column) {
    for (BombModedetails& b : bombPlacingDetails)
        if (b.block.rowId == row && b.block.columnId == column) return &b;
    return nullptr;
}

ItemModedetails* BlockManager::FindItem(int row, int column) {
    for (ItemModedetails& i : itemPlacingDetails)
        if (i.block.rowId == row && i.block.columnId == column) return &i;
    return nullptr;
}

bool BlockManager::RemoveBombAt(int row, int column) {
    BombModedetails* bomb = FindBomb(row, column);
    if (!bomb) return false;
    bool defused = false;
    if (CellView* v = bomb->block.block; v && v->HasLabel()) {
        SetEmptyLook(bomb->block);
        v->RemoveLabel();
        defused = true;
    }
    bombPlacingDetails.erase(bombPlacingDetails.begin() + (bomb - bombPlacingDetails.data()));
    Doc().removeBombNode(row, column);
    return defused;
}

std::optional<int> BlockManager::RemoveItemAt(int row, int column) {
    ItemModedetails* item = FindItem(row, column);
    if (!item) return std::nullopt;
    std::optional<int> payout;
    if (CellView* v = item->block.block; v && v->HasLabel()) {
        SetEmptyLook(item->block);
        v->RemoveLabel();
        payout = item->counter;
    }
    itemPlacingDetails.erase(itemPlacingDetails.begin() + (item - itemPlacingDetails.data()));
    Doc().removeItemNode(row, column);
    return payout;
}

void BlockManager::ClearBombEntries() {
    for (BombModedetails& b : bombPlacingDetails)
        if (b.block.block && b.block.block->HasLabel()) {
            SetEmptyLook(b.block);
            b.block.block->RemoveLabel();
        }
    bombPlacingDetails.clear();
}

void BlockManager::ClearItemEntries() {
    for (ItemModedetails& i : itemPlacingDetails)
        if (i.block.block && i.block.block->HasLabel()) {
            SetEmptyLook(i.block);
            i.block.block->RemoveLabel();
        }
    itemPlacingDetails.clear();
}

void BlockManager::ApplyDocument(BlockData& cell) {
    GameDataManager& doc = Doc();
    CellView* v = cell.block;
    if (pugi::xml_node block = doc.FindCellElement("block", cell.rowId, cell.columnId)) {
        const char* text = block.child("color").attribute("color").value();
        std::optional<BlockColorName> color = ParseBlockColorName(text);
        if (!color)
            spdlog::warn("saved cell {},{} has the unknown colour '{}'; left empty", cell.rowId,
                         cell.columnId, text);
        if (color && *color != BlockColorName::NONE) {
            v->SetTint(kWhite);
            v->SetSprite(BlockSprite(blockImageList, *color));
            cell.isFilled = true;
        }
    }
    if (pugi::xml_node bomb = doc.FindCellElement("bomb", cell.rowId, cell.columnId)) {
        std::string number = bomb.attribute("number").value();
        v->SetSprite(dynamiteImage);
        v->SetTint(kWhite);
        v->AttachLabel(number);
        bombPlacingDetails.push_back({cell, ParseWholeInt(number).value_or(0)});
    }
    if (pugi::xml_node item = doc.FindCellElement("item", cell.rowId, cell.columnId)) {
        std::string number = item.attribute("number").value();
        v->SetSprite(coinImage);
        v->SetTint(kWhite);
        v->AttachLabel(number);
        itemPlacingDetails.push_back({cell, ParseWholeInt(number).value_or(0)});
    }
}

void BlockManager::InitializeBlocks() {
    BlockList.clear();
    bombPlacingDetails.clear();
    itemPlacingDetails.clear();
    int id = 0;
    for (int r = 0; r < TotalRows; ++r)
        for (int c = 0; c < TotalColumns; ++c, ++id) {
            CellView* v = FindView(r, c);
            if (!v) continue;
            BlockData cell{id, r, c, false, v};
            SetEmptyLook(cell);
            ApplyDocument(cell);
            BlockList.push_back(cell);
        }
    RebuildIndex();
    GameDataManager& doc = Doc();
    if (hooks.setScore) hooks.setScore(ClampStoredCount(doc.GetHeaderInt("currentScore", "score"), "currentScore"));
    if (GameState::Get().gamePlayMode == GameMode::timer && hooks.restartTimer)
        if (pugi::xml_attribute time = doc.GameDoc.document_element().child("timerValue").attribute("time"))
            hooks.restartTimer(ParseWholeInt(time.value()).value_or(0));
    doc.OnBoardBuilt();
}

void BlockManager::ReInitializeBlocks() {
    BlockList.clear();
    int id = 0;
    for (int r = 0; r < TotalRows; ++r)
        for (int c = 0; c < TotalColumns; ++c) {
            CellView* v = FindView(r, c);
            if (!v) continue;
            BlockList.push_back({id++, r, c, false, v});
            EmptyCell(BlockList.back());
        }
    RebuildIndex();
    Doc().RemoveAllBombNodes();
}

void BlockManager::ProcessUndo() {
    GameDataManager& doc = Doc();
    BlockList.clear();
    const bool restored = doc.RestoreLastMove();
    if (restored) {
        bombPlacingDetails.clear();
        itemPlacingDetails.clear();
    }
    int id = 0;
    for (int r = 0; r < TotalRows; ++r)
        for (int c = 0; c < TotalColumns; ++c, ++id) {
            CellView* v = FindView(r, c);
            if (!v) continue;
            BlockData cell{id, r, c, false, v};
            if (restored) {
                SetEmptyLook(cell);
                // The entries are gone, so no label may outlive them on a cell the snapshot has empty.
                v->RemoveLabel();
                ApplyDocument(cell);
                BlockList.push_back(cell);
            } else {
                BlockList.push_back(cell);
                EmptyCell(BlockList.back());
            }
        }
    RebuildIndex();
    if (restored) {
        if (hooks.setScore) hooks.setScore(ClampStoredCount(doc.GetHeaderInt("currentScore", "score"), "currentScore"));
        if (GameState::Get().gamePlayMode == GameMode::timer && doc.HasHeaderElement("timerValue") &&
            hooks.addTime)
            hooks.addTime(60);
        if (hooks.spawnReviveShapes) hooks.spawnReviveShapes();
    } else {
        doc.SetHeader("currentScore", "score", "0");
        if (hooks.setScore) hooks.setScore(0);
    }
    if (hooks.hideUndo) hooks.hideUndo();
}

}  // namespace tf
