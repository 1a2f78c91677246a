#pragma once
#include <optional>
#include <utility>

namespace tf {

class Node;

// What a dragged shape is dropped on (a board screen): it names the cell a hit object stands for,
// previews and checks the held shape's fit there, and takes the drop or the return.
class PlacementTarget {
  public:
    using Cell = std::pair<int, int>;
    virtual ~PlacementTarget() = default;

    // The subtree whose hit areas the shape's probe is tested against.
    virtual Node* HitRoot() const = 0;
    // The board cell a hit object is, if it is one.
    virtual std::optional<Cell> CellOf(Node* hit) const = 0;
    // Shows where the held shape would go with its probe on `cell` (nothing where it does not fit),
    // replacing the previous preview.
    virtual void ShowPreview(Cell cell) = 0;
    virtual void ClearPreview() = 0;
    virtual bool Fits(Cell cell) const = 0;
    // The shape was let go with its probe on `cell`, where it fits.
    virtual void Drop(Cell cell) = 0;
    // The shape was let go anywhere else: it goes back to its slot.
    virtual void Return() = 0;
};

}  // namespace tf
