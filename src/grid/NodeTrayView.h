#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "grid/BlockImageDetails.h"
#include "grid/BlockTrayManager.h"

namespace tf {

// The tray drawn with scene nodes: the container "NextBlocks-Container" and its three slot
// children. A shape copy is a node named after the copy with a child "blocksContainer" holding one
// image per cell and the probe "ColliderObject".
class NodeTrayView : public BlockTrayManager::View {
  public:
    // Pitch of a shape's cells at scale 1. A dragged shape is shown at 0.9, where its cells lie
    // exactly over the board's 55-unit cells.
    static constexpr float kShapePitch = 55.0f / 0.9f;
    static constexpr float kShapeCell = 52.0f / 0.9f;
    static constexpr float kTrayScale = 0.6f;
    static constexpr const char* kInnerName = "blocksContainer";
    static constexpr const char* kProbeName = "ColliderObject";

    NodeTrayView(Node* container, std::vector<BlockImageDetails> images);

    void ShowShape(int slot, const Block& shape, const std::string& name) override;
    void RemoveShape(int slot) override;
    void MoveShape(int from, int to, float seconds) override;
    void SlideIn(int slot, float fromX, float seconds) override;
    void PlayEntrance(float seconds) override;

    Node* Container() const { return container_.Get(); }
    Node* SlotNode(int slot) const;
    // The live shape copy in a slot (a copy being destroyed no longer counts).
    Node* ShapeIn(int slot) const;
    // The slot index of a slot node, -1 when it is none of them.
    int SlotOf(const Node* slotNode) const;

    // The drawing of a shape: cells at ColliderObject + (column, -row) cells from the centre.
    static std::shared_ptr<Node> BuildShape(const Block& shape, const std::string& name,
                                            const std::vector<BlockImageDetails>& images);

  private:
    NodeHandle container_;
    std::vector<BlockImageDetails> images_;
};

}  // namespace tf
