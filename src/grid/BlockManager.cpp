/*
 * Builds the square board's cell records from the saved document, as an empty board, or from the
 * snapshot of the previous move. Each build clears BlockList, walks the positions that have a cell
 * and then calls RebuildIndex, so that lookups by position match the new list. Bomb and coin
 * entries are either read again from the document or kept and marked again on the new records.
 * OnEnable sets the size and empty tint the builds use, so it belongs before them.
 */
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

// The whole text must be a number that fits an int: "12" gives 12, while "12a" and an empty text
// give nothing.
std::optional<int> ParseWholeInt(std::string_view s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

}  // namespace

// The base class records cell, bomb and coin changes through `store`; pointing it at this object's
// own member turns that recording on.
BlockManager::BlockManager() {
    store = &documentStore_;
}
BlockManager::~BlockManager() = default;

GameDataManager& BlockManager::Doc() const {
    return GameDataManager::Instance();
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
        // A cell wearing either theme's empty tint is taken as empty and recoloured. Other tints
        // stay, so block, bomb and coin sprites keep their look.
        if (tint == ThemeColors[0] || tint == ThemeColors[1]) cell.block->SetTint(blockColor);
    }
}

void BlockManager::ApplyDocument(BlockData& cell) {
    GameDataManager& doc = Doc();
    CellView* v = cell.block;
    if (pugi::xml_node block = doc.FindCellElement("block", cell.rowId, cell.columnId)) {
        // pugixml's null handles make a missing color node or attribute an empty text, which goes
        // to the parser like any other value.
        const char* text = block.child("color").attribute("color").value();
        std::optional<BlockColorName> color = ParseBlockColorName(text);
        if (!color)
            spdlog::warn("saved cell {},{} has the unknown colour '{}'; left empty", cell.rowId,
                         cell.columnId, text);
        if (color && *color != BlockColorName::NONE) {
            // Set directly, not through FillCell, which would also write the colour back to the
            // store while the document is being read.
            cell.isFilled = true;
            cell.color = *color;
            if (v) {
                v->SetTint(kWhite);
                v->SetSprite(BlockSprite(blockImageList, *color));
            }
        }
    }
    // A saved counter is shown as it was written, even when it does not read as a number.
    auto counterCell = [&](pugi::xml_node element, CellMark mark, const std::string& sprite) {
        std::string number = element.attribute("number").value();
        cell.mark = mark;
        if (v) {
            v->SetSprite(sprite);
            v->SetTint(kWhite);
            v->AttachLabel(number);
        }
        // A counter saved as "5x" is labelled "5x" but counts as 0.
        return ParseWholeInt(number).value_or(0);
    };
    // A braced list is evaluated left to right, so the entry copies the cell before counterCell
    // sets the mark. Read the mark from the record in BlockList, not from the entry.
    if (pugi::xml_node bomb = doc.FindCellElement("bomb", cell.rowId, cell.columnId))
        bombPlacingDetails.push_back({cell, counterCell(bomb, CellMark::Bomb, dynamiteImage)});
    if (pugi::xml_node item = doc.FindCellElement("item", cell.rowId, cell.columnId))
        itemPlacingDetails.push_back({cell, counterCell(item, CellMark::Coin, coinImage)});
}

void BlockManager::InitializeBlocks() {
    BlockList.clear();
    bombPlacingDetails.clear();
    itemPlacingDetails.clear();
    // The id also advances over holes, so it equals row * TotalColumns + column: on a board 10
    // wide, cell (2, 3) has id 23.
    int id = 0;
    for (int r = 0; r < TotalRows; ++r)
        for (int c = 0; c < TotalColumns; ++c, ++id) {
            if (!HasCellAt(r, c)) continue;
            BlockData cell{id, r, c, false, FindView(r, c)};
            SetEmptyLook(cell);
            // Must come before the push, because the list stores a copy of this local record.
            ApplyDocument(cell);
            BlockList.push_back(cell);
        }
    RebuildIndex();
    GameDataManager& doc = Doc();
    if (hooks.setScore) hooks.setScore(ClampStoredCount(doc.GetHeaderInt("currentScore", "score"), "currentScore"));
    if (GameState::Get().gamePlayMode == GameMode::timer && hooks.restartTimer)
        if (pugi::xml_attribute time = doc.GameDoc.document_element().child("timerValue").attribute("time")) {
            std::optional<int> seconds = ParseWholeInt(time.value());
            // An unreadable time would end the game the moment it opens: it starts a full clock instead.
            if (!seconds) spdlog::warn("stored timer value '{}' is unreadable; the clock starts at 120", time.value());
            hooks.restartTimer(seconds.value_or(120));
        }
    doc.OnBoardBuilt();
}

void BlockManager::ReInitializeBlocks() {
    BlockList.clear();
    // Here the id advances on existing cells alone, so ids have no gaps even when the layout has
    // holes.
    int id = 0;
    for (int r = 0; r < TotalRows; ++r)
        for (int c = 0; c < TotalColumns; ++c) {
            if (!HasCellAt(r, c)) continue;
            BlockList.push_back({id++, r, c, false, FindView(r, c)});
            EmptyCell(BlockList.back());
        }
    RebuildIndex();
    // The new records start without marks, while the entry lists were kept. A later
    // ClearBombEntries unmarks a cell only if its mark says Bomb, so the marks have to be put back
    // first.
    RemarkEntries();
    Doc().RemoveAllBombNodes();
}

void BlockManager::ProcessUndo() {
    GameDataManager& doc = Doc();
    BlockList.clear();
    // The result picks the whole path below: a restored document is read cell by cell and replaces
    // the entries, while a failed restore empties the board, keeps the entries and sets the score
    // to 0.
    const bool restored = doc.RestoreLastMove();
    if (restored) {
        bombPlacingDetails.clear();
        itemPlacingDetails.clear();
    }
    int id = 0;
    for (int r = 0; r < TotalRows; ++r)
        for (int c = 0; c < TotalColumns; ++c, ++id) {
            if (!HasCellAt(r, c)) continue;
            CellView* v = FindView(r, c);
            BlockData cell{id, r, c, false, v};
            if (restored) {
                SetEmptyLook(cell);
                // The entries are gone, so no label may outlive them on a cell the snapshot has empty.
                if (v) v->RemoveLabel();
                ApplyDocument(cell);
                BlockList.push_back(cell);
            } else {
                BlockList.push_back(cell);
                EmptyCell(BlockList.back());
            }
        }
    RebuildIndex();
    if (!restored) RemarkEntries();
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
