// Keyboard play on the hex screen: Space takes the next tray shape, the arrows steer it over the
// board cell by cell with the live preview, Enter places it through the same fit rule and move
// routine, and Back returns a held shape to its slot before the pause opens.
#include "engine/Context.h"
#include "hex/GameHexPlay.h"
#include "ui/UIManager.h"

namespace tf {

void GameHexPlay::OnKey(Key key) {
    if (!node().ActiveInHierarchy() || !created_) return;
    if (UIManager* ui = UIManager::Find(); ui && ui->CurrentScreen() != this) return;
    switch (key) {
        case Key::Space:
            TakeNextShape();
            break;
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
            MoveKeyCursor(key);
            break;
        case Key::Enter:
            // The same fit rule and move routine as a release over the cell.
            if (keySlot_ >= 0 && SelectedObject && !isBeginingPlace && CheckForEmptyBlocks(keyCell_)) {
                ResetBlockColor();
                Drop(keyCell_);
            }
            break;
        case Key::Back:
            // A held shape goes back to its slot before the pause opens over the board.
            if (blockSelected) {
                ResetBlockColor();
                ReturnSelectedShape();
            }
            break;
        default:
            break;
    }
}

void GameHexPlay::TakeNextShape() {
    if (blockSelected && keySlot_ < 0) return;  // the pointer holds a shape
    const int from = keySlot_;
    DropKeyHold();
    for (int i = 1; i <= BlockHexTrayManager::kSlotCount; ++i) {
        int slot = ((from < 0 ? -1 : from) + i) % BlockHexTrayManager::kSlotCount;
        Node* shape = trayView_ ? trayView_->ShapeIn(slot) : nullptr;
        if (!shape || !tray_->Slot(slot)) continue;
        Select(shape);
        keySlot_ = slot;
        isBeginingPlace = false;
        if (!board_->GetBlockData(keyCell_.first, keyCell_.second))
            keyCell_ = {layout_.geometry.centreRow, layout_.geometry.centreColumn};
        ShowKeyShape();
        return;
    }
}

void GameHexPlay::MoveKeyCursor(Key key) {
    if (keySlot_ < 0 || !SelectedObject) return;
    auto [r, c] = keyCell_;
    Cell next = keyCell_;
    // Up and down alternate between the two slanted neighbours, so the shape climbs straight.
    switch (key) {
        case Key::Left:
            next = {r, c - 1};
            break;
        case Key::Right:
            next = {r, c + 1};
            break;
        case Key::Up:
            next = keyUpRight_ ? Cell{r - 1, c + 1} : Cell{r - 1, c};
            break;
        case Key::Down:
            next = keyUpRight_ ? Cell{r + 1, c} : Cell{r + 1, c - 1};
            break;
        default:
            break;
    }
    if (!board_->GetBlockData(next.first, next.second)) {
        // At the rim, try the other slanted neighbour before giving up.
        if (key == Key::Up) next = keyUpRight_ ? Cell{r - 1, c} : Cell{r - 1, c + 1};
        if (key == Key::Down) next = keyUpRight_ ? Cell{r + 1, c - 1} : Cell{r + 1, c};
        if (!board_->GetBlockData(next.first, next.second)) return;
    }
    if (key == Key::Up || key == Key::Down) keyUpRight_ = !keyUpRight_;
    keyCell_ = next;
    ShowKeyShape();
}

// The held shape sits with its probe over the cursor cell, and the preview follows.
void GameHexPlay::ShowKeyShape() {
    Node* shape = SelectedObject.Get();
    Node* cell = CellNode(keyCell_.first, keyCell_.second);
    if (!shape || !cell) return;
    shape->SetWorldPosition(shape->WorldPosition() + cell->WorldPosition() - ProbeWorldPosition());
    ShowPreview(keyCell_);
}

void GameHexPlay::DropKeyHold() {
    if (keySlot_ < 0) return;
    ResetBlockColor();
    ReturnSelectedShape();
}

}  // namespace tf
