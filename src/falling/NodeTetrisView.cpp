/*
 * Turns the model's cells into image nodes. Settled cells sit in a container that is replaced
 * whole, while falling and preview cells are direct children of the area, found again by the text
 * in their names. The prefixes given to CellName and RemoveNamed must therefore agree. The area
 * and the container are held as handles, and drawing does nothing once the area is gone.
 */
#include "falling/NodeTetrisView.h"

#include <vector>

#include "engine/scene/Image.h"
#include "falling/BlockManger.h"
#include "falling/UIGameTetris.h"
#include "present/ColorSymbols.h"
#include "profile/PlayerInfo.h"

namespace tf {

namespace {

// Pieces 1 to 7 are yellow, blue, red, green, cyan, grey (brown) and magenta (purple): each takes the
// symbol of the block colour nearest its hue.
constexpr int kSymbolOfPiece[8] = {-1, 4, 2, 0, 1, 5, 6, 3};

}  // namespace

NodeTetrisView::NodeTetrisView(Node& area, const UIGameTetris& model) : area_(area.Handle()), model_(model) {
    // A container already in the layout is adopted; otherwise FieldContainer makes one when the
    // first settled cell is drawn.
    if (Node* f = area.Find(kFieldName)) field_ = f->Handle();
    RefillSquares();
}

std::string NodeTetrisView::CellName(const char* kind, int x, int y) {
    return std::string(kind) + " " + std::to_string(x) + "|" + std::to_string(y);
}

// Affects only cells drawn afterwards, since each node gets its sprite and tint when it is
// created.
void NodeTetrisView::RefillSquares() {
    auto& skins = BlockManger::Instance();
    for (int i = 0; i < 8; ++i) squares_[static_cast<size_t>(i)] = skins.Square(i);
    tint_ = PlayerInfo::Instance().CurrentBlock() == BlockType::Default;
}

Node* NodeTetrisView::Cell(Node& parent, const std::string& name, Vec2 at, int value) {
    Node* n = parent.CreateChild(name);
    n->sizeDelta = {kCell, kCell};
    n->SetLocalPosition(at);
    Color tint;
    if (value == UIGameTetris::kWall)
        tint = Color(0, 0, 0, 1);
    else if (tint_ && value >= 1 && value <= 7)
        tint = model_.myTile[static_cast<size_t>(value)].colTile;
    // Values outside 1 to 7 use square 0 and get no symbol, which also keeps the array lookups in
    // range.
    const std::string& sprite = value >= 1 && value <= 7 ? squares_[static_cast<size_t>(value)] : squares_[0];
    n->AddComponent<Image>(sprite, tint);
    if (value >= 1 && value <= 7) ColorSymbols::Mark(*n, kSymbolOfPiece[value]);
    return n;
}

void NodeTetrisView::RemoveNamed(const char* part) {
    Node* area = area_.Get();
    if (!area) return;
    // Collected first, so that destroying nodes cannot disturb the child list while it is being
    // walked.
    std::vector<Node*> doomed;
    for (auto& child : area->Children())
        if (child->Name().find(part) != std::string::npos) doomed.push_back(child.get());
    for (Node* n : doomed) n->Destroy();
}

Node* NodeTetrisView::FieldContainer() {
    if (Node* f = field_.Get()) return f;
    ResetField();
    // Still null when the area has gone, so callers must check.
    return field_.Get();
}

void NodeTetrisView::ClearAll() {
    RemoveNamed("CurrentBlock");
    RemoveNamed("NextBlock");
    ResetField();
}

void NodeTetrisView::ResetField() {
    Node* area = area_.Get();
    if (!area) return;
    // The new container takes the old one's place, so pieces keep drawing over the settled cells.
    int index = -1;
    if (Node* old = field_.Get()) {
        index = old->SiblingIndex();
        old->Destroy();
    }
    auto fresh = Node::Create(kFieldName);
    fresh->StretchToParent();
    Node* added = area->AddChild(fresh, index);
    field_ = added->Handle();
}

void NodeTetrisView::FieldCell(int x, int y, int value) {
    // Cell 1|2 lands at (40 - 38, 80 - 768), which is (2, -688).
    if (Node* f = FieldContainer()) Cell(*f, CellName("Field", x, y), FieldPosition(x, y), value);
}

void NodeTetrisView::ClearFalling() {
    RemoveNamed("CurrentBlock");
}

void NodeTetrisView::FallingCell(int x, int y, int value) {
    if (Node* area = area_.Get()) Cell(*area, CellName("CurrentBlock", x, y), FieldPosition(x, y), value);
}

void NodeTetrisView::ClearPreview() {
    RemoveNamed("NextBlock");
}

void NodeTetrisView::PreviewCell(int x, int y, int value) {
    // The preview has its own origin: cell 1|2 lands at (40 + 208, 80 - 688), which is (248,
    // -608).
    if (Node* area = area_.Get()) Cell(*area, CellName("NextBlock", x, y), PreviewPosition(x, y), value);
}

}  // namespace tf
