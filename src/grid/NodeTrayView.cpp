/*
 * Shows the tray's shapes as node trees placed under the slot children of a container. ShowShape
 * builds a copy and hangs it in a slot, and the other calls find it again as that slot's first
 * live child, so no list of shapes is kept. Movements are tweens on the local x, and a node's
 * running tweens are killed before a new one starts, so two never pull at the same node.
 */
#include "grid/NodeTrayView.h"

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "present/ColorSymbols.h"

namespace tf {

namespace {

// Skips children already marked destroyed, so a slot can take a new shape while the old one is
// still attached.
Node* LiveChild(Node* n) {
    if (!n) return nullptr;
    for (const auto& child : n->Children())
        if (!child->IsDestroyed()) return child.get();
    return nullptr;
}

}  // namespace

NodeTrayView::NodeTrayView(Node* container, std::vector<BlockImageDetails> images)
    : images_(std::move(images)) {
    if (container) container_ = container->Handle();
}

Node* NodeTrayView::SlotNode(int slot) const {
    Node* c = container_.Get();
    // The check for a negative slot comes before the cast, which would turn -1 into a huge index.
    return c && slot >= 0 ? c->Child(static_cast<size_t>(slot)) : nullptr;
}

Node* NodeTrayView::ShapeIn(int slot) const {
    return LiveChild(SlotNode(slot));
}

int NodeTrayView::SlotOf(const Node* slotNode) const {
    for (int i = 0; i < BlockTrayManager::kSlotCount; ++i)
        if (slotNode && SlotNode(i) == slotNode) return i;
    return -1;
}

// Offsets are counted in cells and then multiplied by the pitch. With ColliderObject at (-1, 1),
// the cell at row 1, column 2 lands at (1, 0), about 61.1 units right of the centre. Row numbers
// grow downwards while y grows upwards, hence the minus sign.
std::shared_ptr<Node> NodeTrayView::BuildShape(const Block& shape, const std::string& name,
                                               const std::vector<BlockImageDetails>& images) {
    auto root = Node::Create(name);
    Node* inner = root->CreateChild(kInnerName);
    inner->localScale = {shape.OrigionalScale, shape.OrigionalScale};
    const Vec2 probe = shape.ObjectDetails.ColliderObject;
    int index = 0;
    for (const BlockShapeDetails& cell : shape.ObjectDetails.objectBlocksids) {
        Node* n = inner->CreateChild("cell_" + std::to_string(index++));
        n->sizeDelta = {kShapeCell, kShapeCell};
        Vec2 at = probe + Vec2{static_cast<float>(cell.columnId), static_cast<float>(-cell.rowID)};
        n->anchoredPosition = at * kShapePitch;
        n->AddComponent<Image>(BlockSprite(images, cell.blockColorName));
        ColorSymbols::Mark(*n, static_cast<int>(cell.blockColorName));
    }
    // The probe shares the cells' parent and pitch, so it stays on the cell at row 0, column 0 at
    // whatever scale the shape is shown.
    inner->CreateChild(kProbeName)->anchoredPosition = probe * kShapePitch;
    return root;
}

void NodeTrayView::ShowShape(int slot, const Block& shape, const std::string& name) {
    Node* slotNode = SlotNode(slot);
    if (!slotNode) return;
    auto copy = BuildShape(shape, name, images_);
    copy->anchoredPosition = {0, 0};
    // The tray scale goes on the root and the shape's own scale on the inner node, so the two
    // multiply and can be changed separately.
    copy->localScale = {kTrayScale, kTrayScale};
    slotNode->AddChild(copy);
    copy->SetActive(true);
}

void NodeTrayView::RemoveShape(int slot) {
    if (Node* shape = ShapeIn(slot)) {
        // Tweens are stopped first so that none is left running on a node being destroyed.
        Context::Current().tweens.KillTarget(shape);
        shape->Destroy();
    }
}

void NodeTrayView::MoveShape(int from, int to, float seconds) {
    Node* shape = ShapeIn(from);
    Node* target = SlotNode(to);
    if (!shape || !target) return;
    // The copy keeps its place on screen across the re-parenting, so the tween slides it over.
    Vec2 at = shape->CanvasPosition();
    shape->SetParent(target);
    shape->SetCanvasPosition(at);
    auto& tweens = Context::Current().tweens;
    tweens.KillTarget(shape);
    // The target x is 0, the slot's centre, where ShowShape also puts a new copy.
    tweens.LocalMoveX(shape, 0, seconds);
}

void NodeTrayView::SlideIn(int slot, float fromX, float seconds) {
    Node* shape = ShapeIn(slot);
    if (!shape) return;
    // Move-from, started at the far end at once so the copy never shows a frame at its rest place.
    float rest = shape->LocalPosition().x;
    shape->SetLocalPosition({fromX, shape->LocalPosition().y});
    auto& tweens = Context::Current().tweens;
    tweens.KillTarget(shape);
    tweens.LocalMoveX(shape, rest, seconds);
}

// Moves the container itself, so all slots slide in together from x = 50 to 0 and shapes keep
// their places within them.
void NodeTrayView::PlayEntrance(float seconds) {
    Node* c = container_.Get();
    if (!c) return;
    auto& tweens = Context::Current().tweens;
    tweens.KillTarget(c);
    c->SetLocalPosition({50, c->LocalPosition().y});
    tweens.LocalMoveX(c, 0, seconds);
}

}  // namespace tf
