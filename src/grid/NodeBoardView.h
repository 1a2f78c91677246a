#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "grid/BlockImageDetails.h"
#include "grid/BoardView.h"
#include "grid/NodeCellView.h"

namespace tf {

// The cells of a board layout: the descendants of `board` named "Block_<row>_<column>". A cell
// showing a sprite of `images` carries that colour's symbol.
class NodeBoardView : public BoardView {
  public:
    NodeBoardView(Node* board, Node* labelTemplate,
                  std::vector<BlockImageDetails> images = DefaultBlockImageList());
    CellView* FindCell(int row, int column) override;

  private:
    NodeHandle board_;
    NodeHandle labelTemplate_;
    std::vector<BlockImageDetails> images_;
    std::map<std::pair<int, int>, std::unique_ptr<NodeCellView>> cells_;
    // Views whose node went away; board records may still point at them until the next build.
    std::vector<std::unique_ptr<NodeCellView>> retired_;
};

}  // namespace tf
