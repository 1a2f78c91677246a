#pragma once
#include <memory>
#include <string>
#include <vector>

#include "grid/NodeTrayView.h"
#include "hex/HexGeometry.h"

namespace tf {

// The hex tray drawn with scene nodes: the square tray's slots and motions, with shapes drawn as
// hexagons. A dragged shape is shown at 0.9, where its cells lie exactly over the board's.
class HexTrayView : public NodeTrayView {
  public:
    static constexpr float kDragScale = 0.9f;

    HexTrayView(Node* container, std::vector<BlockImageDetails> images, HexGeometry board);

    void ShowShape(int slot, const Block& shape, const std::string& name) override;

    // The drawing: "blocksContainer" with one hexagon per cell around the drawing's centre and the
    // probe "ColliderObject" on the centre of the probe's cell.
    static std::shared_ptr<Node> BuildShape(const Block& shape, const std::string& name,
                                            const std::vector<BlockImageDetails>& images,
                                            const HexGeometry& board);

  private:
    std::vector<BlockImageDetails> images_;
    HexGeometry board_;
};

}  // namespace tf
