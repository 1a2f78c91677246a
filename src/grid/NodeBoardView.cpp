/*
 * Finds board cells by row and column, wrapping each scene node in a view on first request and
 * reusing that view while the node lives.
 */
#include "grid/NodeBoardView.h"

#include "grid/BlockManager.h"

namespace tf {

NodeBoardView::NodeBoardView(Node* board, Node* labelTemplate, std::vector<BlockImageDetails> images)
    : images_(std::move(images)) {
    if (board) board_ = board->Handle();
    if (labelTemplate) labelTemplate_ = labelTemplate->Handle();
}

CellView* NodeBoardView::FindCell(int row, int column) {
    auto key = std::pair{row, column};
    if (auto it = cells_.find(key); it != cells_.end()) {
        if (it->second->CellNode()) return it->second.get();
        // The dead view is kept, not freed, because records may still hold its raw pointer; a new
        // view then takes its key.
        retired_.push_back(std::move(it->second));
        cells_.erase(it);
    }
    Node* board = board_.Get();
    Node* cell = board ? board->FindDeep(BlockManager::CellName(row, column)) : nullptr;
    if (!cell || cell->IsDestroyed()) return nullptr;
    auto view = std::make_unique<NodeCellView>(cell, labelTemplate_.Get(), &images_);
    CellView* raw = view.get();
    cells_[key] = std::move(view);
    return raw;
}

}  // namespace tf
