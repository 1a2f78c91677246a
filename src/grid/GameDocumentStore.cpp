/*
 * Passes a cell board's changes straight to the GameDataManager singleton, one call each, and
 * keeps no state of its own. A cell's colour is turned into its text name first, so an emptied
 * cell is stored as the text for NONE.
 */
#include "grid/GameDocumentStore.h"

#include "core/GameDataManager.h"

namespace tf {

void GameDocumentStore::WriteCell(int row, int column, BlockColorName color) {
    GameDataManager::Instance().createBlockElement(row, column, BlockColorNameText(color));
}

void GameDocumentStore::WriteBomb(int row, int column, int counter) {
    GameDataManager::Instance().createBombElement(row, column, counter);
}

void GameDocumentStore::WriteItem(int row, int column, int counter) {
    GameDataManager::Instance().createItemElement(row, column, counter);
}

void GameDocumentStore::RemoveBomb(int row, int column) {
    GameDataManager::Instance().removeBombNode(row, column);
}

void GameDocumentStore::RemoveItem(int row, int column) {
    GameDataManager::Instance().removeItemNode(row, column);
}

}  // namespace tf
