/*
 * Creates one child node per layout cell, named from its row and column, with size and position
 * taken from the layout's geometry, then adds the image and a hexagonal hit area.
 */
#include "hex/HexBoardNodes.h"

#include "engine/scene/HitArea.h"
#include "engine/scene/Image.h"
#include "grid/BlockManager.h"
#include "hex/HexBoardLayout.h"

namespace tf {

void HexBoardNodes::Build(Node& board, const HexBoardLayout& layout, const std::string& sprite, Color tint) {
    const Vec2 tile = layout.geometry.TileSize();
    for (auto [r, c] : layout.cells) {
        Node* cell = board.CreateChild(BlockManager::CellName(r, c));
        cell->sizeDelta = tile;
        cell->anchoredPosition = layout.geometry.Centre(r, c);
        cell->AddComponent<Image>(sprite, tint);
        cell->AddComponent<HitArea>()->shape = HitShape::HexPointy;
    }
}

}  // namespace tf
