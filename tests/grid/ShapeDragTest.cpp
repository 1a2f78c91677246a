/*
 * Tests the drag of a shape from press to release, without a game board. RowTarget stands in for
 * the board and logs each preview, clear, drop and return, so a test can compare the whole order
 * of calls. The fixture supplies three cells to hit and a shape with a probe node, whose position
 * decides which cell is meant.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/HitArea.h"
#include "grid/ShapeDrag.h"
#include "support/TestContext.h"

namespace tf {
namespace {

// A row of three 100-unit cells "Cell_0".."Cell_2" under a board node; only cell 1 takes the shape.
class RowTarget : public PlacementTarget {
  public:
    explicit RowTarget(Node* board) : board_(board) {}
    Node* HitRoot() const override { return board_; }
    // Reads the column from the node name: "Cell_2" gives {0, 2}. A node without the prefix, such
    // as the board itself, is no cell.
    std::optional<Cell> CellOf(Node* hit) const override {
        const std::string& name = hit->Name();
        if (name.rfind("Cell_", 0) != 0) return std::nullopt;
        return Cell{0, std::stoi(name.substr(5))};
    }
    void ShowPreview(Cell cell) override { log.push_back("preview " + std::to_string(cell.second)); }
    void ClearPreview() override { log.push_back("clear"); }
    bool Fits(Cell cell) const override { return cell.second == 1; }
    void Drop(Cell cell) override { log.push_back("drop " + std::to_string(cell.second)); }
    void Return() override { log.push_back("return"); }
    std::vector<std::string> log;

  private:
    Node* board_;
};

class ShapeDragging : public test::ContextTest {
  protected:
    ShapeDragging() {
        board = Root()->CreateChild("Board");
        for (int i = 0; i < 3; ++i) {
            Node* cell = board->CreateChild("Cell_" + std::to_string(i));
            cell->sizeDelta = {100, 100};
            cell->anchoredPosition = {i * 100.0f, 0};
            // The cells carry the hit areas; the board node gets none.
            cell->AddComponent<HitArea>();
        }
        shape = Root()->CreateChild("Shape");
        // The probe gets no offset from the shape, which is why Over(i) needs to undo only the
        // lift.
        probe = shape->CreateChild("Probe");
    }
    // The finger point that puts the probe (which rides kLift above it) over cell i.
    static Vec2 Over(int i) { return Vec2{i * 100.0f, 0} - ShapeDrag::kLift * 100.0f; }
    Node *board, *shape, *probe;
};

TEST_F(ShapeDragging, PreviewsEachNewCellAndDropsOnlyWhereTheShapeFits) {
    RowTarget target(board);
    ShapeDrag drag(target);
    drag.Press(shape, probe, Over(0));
    EXPECT_TRUE(drag.Holding());
    EXPECT_EQ(shape->CanvasPosition(), Over(0) + ShapeDrag::kLift * 100.0f)
        << "the shape rides above the finger";
    drag.Move(Over(0));
    drag.Move(Over(0));  // the same cell: no new preview
    drag.Move(Over(1));
    drag.Move({500, 500});  // off the board
    drag.Release();
    // Going from cell 0 to cell 1 logs no clear in between. One clear comes from leaving the board
    // and one from the release, which then returns the shape because it is over no cell.
    EXPECT_EQ(target.log, (std::vector<std::string>{"preview 0", "preview 1", "clear", "clear", "return"}));
    EXPECT_FALSE(drag.Holding());

    target.log.clear();
    // The same ShapeDrag is used again, so a release must leave it ready for another press.
    drag.Press(shape, probe, Over(1));
    drag.Move(Over(1));
    drag.Release();
    EXPECT_EQ(target.log, (std::vector<std::string>{"preview 1", "clear", "drop 1"}));
}

TEST_F(ShapeDragging, AShapeThatVanishedWhileHeldIsLetGo) {
    RowTarget target(board);
    ShapeDrag drag(target);
    drag.Press(shape, probe, Over(1));
    shape->Destroy();
    // Runs a frame so that the destroyed node is really gone before the drag is asked about it.
    Frames(1);
    EXPECT_FALSE(drag.Holding());
    // Cell 1 would accept the shape, so a drag that still held it would log a preview and a drop
    // here.
    drag.Move(Over(1));
    drag.Release();
    EXPECT_EQ(target.log, std::vector<std::string>{"clear"}) << "nothing dropped, nothing returned";
}

}  // namespace
}  // namespace tf
