#include <gtest/gtest.h>

#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "grid/GridTestSupport.h"
#include "grid/NodeBoardView.h"
#include "grid/NodeCellView.h"

namespace tf::test {
namespace {

class NodeCells : public ContextTest {
  protected:
    NodeCells() {
        Node* content = Root()->CreateChild("GamePlay-Content");
        labelTemplate = content->CreateChild("txt-Bomb");
        labelTemplate->CreateChild("Text")->AddComponent<Text>("0");
        // The scale of 2 and the inactive state differ from what a copy must show, so the label
        // test can tell that attaching resets both.
        labelTemplate->localScale = {2, 2};
        labelTemplate->SetActive(false);
        Node* rows = content->CreateChild("Board")->CreateChild("Rows");
        // Leaves out (1, 1), so the board has 9 - 1 = 8 cells, all one level below the board under
        // Rows.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (r != 1 || c != 1) rows->CreateChild(BlockManager::CellName(r, c))->AddComponent<Image>();
        board = content->Find("Board");
    }
    Node* labelTemplate = nullptr;
    Node* board = nullptr;
};

TEST_F(NodeCells, FindsCellsByNameAnywhereUnderTheBoard) {
    NodeBoardView view(board, labelTemplate);
    CellView* cell = view.FindCell(2, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(view.FindCell(2, 1), cell) << "one view per cell";
    // A hole inside the grid and a row past its end must both give null.
    EXPECT_EQ(view.FindCell(1, 1), nullptr);
    EXPECT_EQ(view.FindCell(3, 0), nullptr);

    cell->SetSprite("blue");
    cell->SetTint({1, 0, 0, 1});
    Image* image = board->FindDeep("Block_2_1")->GetComponent<Image>();
    EXPECT_EQ(image->sprite, "blue");
    EXPECT_EQ(cell->SpriteName(), "blue");
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
}

TEST_F(NodeCells, ALabelIsACopyOfTheTemplateAndCanBeReplacedWithinAFrame) {
    NodeBoardView view(board, labelTemplate);
    CellView* cell = view.FindCell(0, 0);
    Node* node = board->FindDeep("Block_0_0");
    cell->AttachLabel("7");
    ASSERT_TRUE(cell->HasLabel());
    Node* label = node->Find("txt-Bomb");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_EQ(label->localScale, (Vec2{1, 1}));
    EXPECT_EQ(label->Child(0)->GetComponent<Text>()->text, "7");
    cell->SetLabelText("6");
    EXPECT_EQ(label->Child(0)->GetComponent<Text>()->text, "6");

    // Removal is deferred to the end of the frame; the rules must not see the dying label.
    cell->RemoveLabel();
    // Checked before any frame runs, while the removed label may still be a child of the cell.
    EXPECT_FALSE(cell->HasLabel());
    cell->AttachLabel("9");
    EXPECT_TRUE(cell->HasLabel());
    Frames(1);
    // One child, not two: the "7" label is gone and only its replacement is left.
    ASSERT_EQ(node->ChildCount(), 1u);
    EXPECT_EQ(node->Child(0)->Child(0)->GetComponent<Text>()->text, "9");
    EXPECT_EQ(labelTemplate->Child(0)->GetComponent<Text>()->text, "0") << "the template is untouched";
}

TEST_F(NodeCells, TheBoardModelRunsOnSceneNodes) {
    // There is no template here, yet the bomb's cell must still report a label below.
    NodeBoardView view(board, nullptr);
    BlockManager manager;
    manager.view = &view;
    manager.TotalRows = manager.TotalColumns = 3;
    manager.ReInitializeBlocks();
    EXPECT_EQ(manager.BlockList.size(), 8u);
    manager.PlaceShape(ShapeOf({{0, 0}, {0, 1}}, BlockColorName::RED), 0, 0);
    manager.AddBomb(*manager.GetBlockData(0, 1), 5);
    EXPECT_EQ(board->FindDeep("Block_0_0")->GetComponent<Image>()->sprite, "red");
    EXPECT_EQ(board->FindDeep("Block_0_1")->GetComponent<Image>()->sprite, "dynamite");
    EXPECT_TRUE(manager.GetBlockData(0, 1)->block->HasLabel());

    board->FindDeep("Block_2_2")->Destroy();
    Frames(1);
    // Rebuilds the list from the nodes still present, 8 - 1 = 7, and must keep the fill and the
    // bomb, unlike a fresh board.
    manager.InitializeBlocks();
    EXPECT_EQ(manager.BlockList.size(), 7u) << "a cell object that went away is skipped";
    EXPECT_TRUE(manager.GetBlockData(0, 0)->isFilled);
    EXPECT_EQ(manager.bombPlacingDetails.size(), 1u);
}

}  // namespace
}  // namespace tf::test
