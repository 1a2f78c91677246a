/*
 * Holds the state and placing rules of a grid board: which cells exist, which are filled, and
 * which carry a bomb or coin counter. BlockList holds the live records and index_ finds them by
 * position, while the view and the store are optional. A shape is tested with CheckForEmptyBlocks
 * and then laid with PlaceShape, which goes through FillCell so that record, look and store change
 * together. Bomb and coin entries hold a copy of their cell and are matched to the live record by
 * row and column, so an entry and its mark have to be kept in step.
 */
#include "grid/CellBoard.h"

#include <algorithm>
#include <charconv>

#include "grid/BoardView.h"
#include "grid/CellStore.h"
#include "grid/CellView.h"

namespace tf {

namespace {

constexpr Color kWhite{1, 1, 1, 1};

std::optional<int> ParseWholeInt(std::string_view s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars takes a minus sign but no plus sign or leading space: "-3" reads as -3, while
    // "+3" and " 3" give nothing.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

}  // namespace

CellView* CellBoard::FindView(int row, int column) const {
    return view ? view->FindCell(row, column) : nullptr;
}

bool CellBoard::HasCellAt(int row, int column) const {
    if (row < 0 || row >= TotalRows || column < 0 || column >= TotalColumns) return false;
    // Without a view, each position within the board's size counts as a cell; with one, a position
    // it has no object for is a hole.
    return !view || view->FindCell(row, column) != nullptr;
}

// Makes fresh records and nothing more: the looks, the store and the bomb and coin entries are
// left as they were. Ids count the holes too.
void CellBoard::BuildEmptyCells() {
    BlockList.clear();
    int id = 0;
    for (int r = 0; r < TotalRows; ++r)
        for (int c = 0; c < TotalColumns; ++c, ++id)
            if (HasCellAt(r, c)) BlockList.push_back({id, r, c, false, FindView(r, c)});
    RebuildIndex();
}

// Splits at underscores and reads the second and third fields: "Block_3_7" gives (3, 7). The first
// field is not checked and fields after the third are ignored, while "Block_3" and "Block__7" give
// nothing.
std::optional<std::pair<int, int>> CellBoard::ResolveCellName(std::string_view name) {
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

std::string CellBoard::CellName(int row, int column) {
    return "Block_" + std::to_string(row) + "_" + std::to_string(column);
}

void CellBoard::RebuildIndex() {
    // The slot for a cell is row * TotalColumns + column, and -1 means no cell there. This has to
    // run after BlockList or the board size changes, or lookups fall back to the slow search.
    index_.assign(static_cast<size_t>(std::max(0, TotalRows * TotalColumns)), -1);
    for (size_t i = 0; i < BlockList.size(); ++i) {
        const BlockData& cell = BlockList[i];
        if (cell.rowId >= 0 && cell.rowId < TotalRows && cell.columnId >= 0 && cell.columnId < TotalColumns)
            index_[static_cast<size_t>(cell.rowId * TotalColumns + cell.columnId)] = static_cast<int>(i);
    }
}

// The pointer leads into BlockList, so it must not be kept across a rebuild or an insertion.
const BlockData* CellBoard::GetBlockData(int row, int column) const {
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

BlockData* CellBoard::GetBlockData(int row, int column) {
    // Shares the const search. Casting const away is allowed because this overload is called on a
    // non-const board.
    return const_cast<BlockData*>(std::as_const(*this).GetBlockData(row, column));
}

bool CellBoard::CheckForEmptyBlocks(const BlockShape& shape, int row, int column,
                                    std::vector<BlockData*>& targets) {
    targets.clear();
    if (!std::as_const(*this).CheckForEmptyBlocks(shape, row, column)) return false;
    for (const BlockShapeDetails& s : shape.objectBlocksids)
        targets.push_back(GetBlockData(row + s.rowID, column + s.columnId));
    return true;
}

bool CellBoard::CheckForEmptyBlocks(const BlockShape& shape, int row, int column) const {
    // The cell under the probe must exist and be empty even if the shape has no cell at offset (0,
    // 0). With the single offset (0, 1) at (2, 3), both (2, 3) and (2, 4) must be empty.
    const BlockData* anchor = GetBlockData(row, column);
    if (!anchor || anchor->isFilled) return false;
    for (const BlockShapeDetails& s : shape.objectBlocksids) {
        const BlockData* target = GetBlockData(row + s.rowID, column + s.columnId);
        if (!target || target->isFilled) return false;
    }
    return true;
}

bool CellBoard::CheckForEmptyBlocks(const BlockShape& shape, std::string_view cellName) const {
    auto cell = ResolveCellName(cellName);
    return cell && CheckForEmptyBlocks(shape, cell->first, cell->second);
}

bool CellBoard::FitsAnywhere(const BlockShape& shape) const {
    // Filled cells are skipped because the check would reject them as anchors anyway.
    for (const BlockData& cell : BlockList)
        if (!cell.isFilled && CheckForEmptyBlocks(shape, cell.rowId, cell.columnId)) return true;
    return false;
}

int CellBoard::PlaceShape(const BlockShape& shape, int row, int column) {
    for (const BlockShapeDetails& s : shape.objectBlocksids) {
        BlockData* target = GetBlockData(row + s.rowID, column + s.columnId);
        // The fit is not tested as a whole here: a missing or filled target is passed over, yet
        // the result is still the shape's full cell count. Call CheckForEmptyBlocks first.
        if (target && !target->isFilled) FillCell(*target, s.blockColorName);
    }
    return static_cast<int>(shape.objectBlocksids.size());
}

int CellBoard::Face(const BlockData& cell) {
    // A mark wins over the colour. Bomb gives 101 and Coin 102, clear of the colours 0 to 6 and of
    // 7 for an empty cell.
    if (cell.mark != CellMark::None) return 100 + static_cast<int>(cell.mark);
    return cell.isFilled ? static_cast<int>(cell.color) : static_cast<int>(BlockColorName::NONE);
}

void CellBoard::SetEmptyLook(BlockData& cell) const {
    if (!cell.block) return;
    cell.block->SetTint(blockColor);
    cell.block->SetSprite(blockTrayImage);
}

// The mark, the label and the bomb or coin entry are not touched; Unmark and the Remove methods
// deal with those.
void CellBoard::EmptyCell(BlockData& cell) {
    cell.isFilled = false;
    cell.color = BlockColorName::NONE;
    SetEmptyLook(cell);
    if (store) store->WriteCell(cell.rowId, cell.columnId, BlockColorName::NONE);
}

void CellBoard::FillCell(BlockData& cell, BlockColorName color) {
    if (cell.block) {
        cell.block->SetTint(kWhite);
        cell.block->SetSprite(BlockSprite(blockImageList, color));
    }
    cell.isFilled = true;
    cell.color = color;
    if (store) store->WriteCell(cell.rowId, cell.columnId, color);
}

// Bomb and coin cells look alike: their own sprite, untinted, with the counter on top.
void CellBoard::ShowCounterCell(BlockData& cell, CellMark mark, int counter) {
    // Set before the view is looked at, so a board without a screen still knows its bombs and
    // coins.
    cell.mark = mark;
    if (!cell.block) return;
    cell.block->SetSprite(mark == CellMark::Bomb ? dynamiteImage : coinImage);
    cell.block->SetTint(kWhite);
    cell.block->AttachLabel(std::to_string(counter));
}

BombModedetails& CellBoard::AddBomb(BlockData& cell, int counter) {
    ShowCounterCell(cell, CellMark::Bomb, counter);
    if (store) store->WriteBomb(cell.rowId, cell.columnId, counter);
    // The cell is copied after its mark was set, so the entry carries the mark too. The returned
    // reference lasts until the list next changes.
    bombPlacingDetails.push_back({cell, counter});
    return bombPlacingDetails.back();
}

ItemModedetails& CellBoard::AddItem(BlockData& cell, int counter) {
    ShowCounterCell(cell, CellMark::Coin, counter);
    if (store) store->WriteItem(cell.rowId, cell.columnId, counter);
    itemPlacingDetails.push_back({cell, counter});
    return itemPlacingDetails.back();
}

BombModedetails* CellBoard::FindBomb(int row, int column) {
    for (BombModedetails& b : bombPlacingDetails)
        if (b.block.rowId == row && b.block.columnId == column) return &b;
    return nullptr;
}

ItemModedetails* CellBoard::FindItem(int row, int column) {
    for (ItemModedetails& i : itemPlacingDetails)
        if (i.block.rowId == row && i.block.columnId == column) return &i;
    return nullptr;
}

// Takes off the mark, the empty look's sprite and tint replacing the counter's, and the label. The
// filled state, the colour, the entry and the store stay as they are.
void CellBoard::Unmark(int row, int column) {
    BlockData* cell = GetBlockData(row, column);
    if (!cell) return;
    cell->mark = CellMark::None;
    SetEmptyLook(*cell);
    if (cell->block) cell->block->RemoveLabel();
}

bool CellBoard::RemoveBombAt(int row, int column) {
    BombModedetails* bomb = FindBomb(row, column);
    if (!bomb) return false;
    const BlockData* cell = GetBlockData(row, column);
    // The cell may be gone or carry another mark while the entry remains. The entry is then still
    // dropped, but the result is false because no bomb was taken off the board.
    const bool defused = cell && cell->mark == CellMark::Bomb;
    if (defused) Unmark(row, column);
    // The pointer's distance from the start of the vector is the entry's index. Unmark does not
    // change this list, so the pointer is still valid here.
    bombPlacingDetails.erase(bombPlacingDetails.begin() + (bomb - bombPlacingDetails.data()));
    if (store) store->RemoveBomb(row, column);
    return defused;
}

std::optional<int> CellBoard::RemoveItemAt(int row, int column) {
    ItemModedetails* item = FindItem(row, column);
    if (!item) return std::nullopt;
    std::optional<int> payout;
    if (const BlockData* cell = GetBlockData(row, column); cell && cell->mark == CellMark::Coin) {
        // Copied out before the erase below destroys the entry. An entry whose cell is no longer
        // marked as a coin is removed without a payout.
        payout = item->counter;
        Unmark(row, column);
    }
    itemPlacingDetails.erase(itemPlacingDetails.begin() + (item - itemPlacingDetails.data()));
    if (store) store->RemoveItem(row, column);
    return payout;
}

// The cells are unmarked first because the entries hold the positions to visit. Unlike
// RemoveBombAt this does not touch the store, so the saved bombs have to be removed separately, as
// ReInitializeBlocks does.
void CellBoard::ClearBombEntries() {
    for (const BombModedetails& b : bombPlacingDetails)
        if (const BlockData* cell = GetBlockData(b.block.rowId, b.block.columnId);
            cell && cell->mark == CellMark::Bomb)
            Unmark(b.block.rowId, b.block.columnId);
    bombPlacingDetails.clear();
}

// A cell that now carries a bomb mark keeps it; its coin entry is dropped all the same. The store
// is not told.
void CellBoard::ClearItemEntries() {
    for (const ItemModedetails& i : itemPlacingDetails)
        if (const BlockData* cell = GetBlockData(i.block.rowId, i.block.columnId);
            cell && cell->mark == CellMark::Coin)
            Unmark(i.block.rowId, i.block.columnId);
    itemPlacingDetails.clear();
}

// Meant for after a rebuild, when the records are new but the entries were kept. Coins come
// second, so a cell in both lists ends up as Coin, and an entry whose cell no longer exists is
// skipped.
void CellBoard::RemarkEntries() {
    for (const BombModedetails& b : bombPlacingDetails)
        if (BlockData* cell = GetBlockData(b.block.rowId, b.block.columnId)) cell->mark = CellMark::Bomb;
    for (const ItemModedetails& i : itemPlacingDetails)
        if (BlockData* cell = GetBlockData(i.block.rowId, i.block.columnId)) cell->mark = CellMark::Coin;
}

}  // namespace tf
