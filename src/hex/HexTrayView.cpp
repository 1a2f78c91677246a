/*
 * Draws tray shapes as trees of hexagon nodes, sized so that they match the board while being
 * dragged. ShowShape has BuildShape make a new tree, shrinks it to tray size and hangs it in the
 * slot. BuildShape goes over the cells twice, first for their bounds and then to place them around
 * the centre of those bounds.
 */
#include "hex/HexTrayView.h"

#include <algorithm>

#include "engine/scene/Image.h"
#include "present/ColorSymbols.h"

namespace tf {

// The base is initialised before the members, so it gets `images` while the vector is still full;
// the move into images_ comes after.
HexTrayView::HexTrayView(Node* container, std::vector<BlockImageDetails> images, HexGeometry board)
    : NodeTrayView(container, images), images_(std::move(images)), board_(board) {}

std::shared_ptr<Node> HexTrayView::BuildShape(const Block& shape, const std::string& name,
                                              const std::vector<BlockImageDetails>& images,
                                              const HexGeometry& board) {
    HexGeometry g = board;
    // Enlarged so that the drag scale cancels out: a board pitch of 72 becomes 80, and 80 * 0.9 is
    // 72 again.
    g.pitch = board.pitch / kDragScale;
    const auto& cells = shape.ObjectDetails.objectBlocksids;
    // Offsets are from the probe's cell; the drawing is centred on the cells' bounds.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const BlockShapeDetails& cell : cells) {
        Vec2 at = g.Offset(static_cast<float>(cell.rowID), static_cast<float>(cell.columnId));
        lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
        hi = {std::max(hi.x, at.x), std::max(hi.y, at.y)};
    }
    const Vec2 centre = cells.empty() ? Vec2{} : (lo + hi) / 2;
    auto root = Node::Create(name);
    Node* inner = root->CreateChild(kInnerName);
    inner->localScale = {shape.OrigionalScale, shape.OrigionalScale};
    int index = 0;
    for (const BlockShapeDetails& cell : cells) {
        Node* n = inner->CreateChild("cell_" + std::to_string(index++));
        n->sizeDelta = g.TileSize();
        n->anchoredPosition =
            g.Offset(static_cast<float>(cell.rowID), static_cast<float>(cell.columnId)) - centre;
        n->AddComponent<Image>(BlockSprite(images, cell.blockColorName));
        ColorSymbols::Mark(*n, static_cast<int>(cell.blockColorName));
    }
    // The probe stands where offset (0, 0) lands after centring. With cells (0,0) and (0,1) at
    // pitch 80 the centre is x = 40, so the cells sit at -40 and 40 and the probe at -40.
    inner->CreateChild(kProbeName)->anchoredPosition = Vec2{} - centre;
    return root;
}

void HexTrayView::ShowShape(int slot, const Block& shape, const std::string& name) {
    Node* slotNode = SlotNode(slot);
    if (!slotNode) return;
    auto copy = BuildShape(shape, name, images_, board_);
    copy->anchoredPosition = {0, 0};
    copy->localScale = {kTrayScale, kTrayScale};
    slotNode->AddChild(copy);
    copy->SetActive(true);
}

}  // namespace tf
