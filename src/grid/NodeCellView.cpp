/*
 * Draws one board cell through its node's Image and manages the counter label hung beneath it. The
 * nodes are held by handle and looked up on each call, so once the cell's node is gone the setters
 * do nothing and the getters return empty or default values. Labels are found by name among the
 * live children, never cached.
 */
#include "grid/NodeCellView.h"

#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "present/ColorSymbols.h"

namespace tf {

namespace {

// Only the first child is looked at when there is one; the label's own Text serves a label without
// children.
Text* LabelText(Node* label) {
    if (!label) return nullptr;
    if (Node* first = label->Child(0)) return first->GetComponent<Text>();
    return label->GetComponent<Text>();
}

}  // namespace

NodeCellView::NodeCellView(Node* cell, Node* labelTemplate, const std::vector<BlockImageDetails>* images)
    : images_(images) {
    if (cell) {
        cell_ = cell->Handle();
        if (!cell->GetComponent<Image>()) cell->AddComponent<Image>();
    }
    if (labelTemplate) labelTemplate_ = labelTemplate->Handle();
}

Image* NodeCellView::GetImage() const {
    Node* n = cell_.Get();
    return n ? n->GetComponent<Image>() : nullptr;
}

void NodeCellView::SetSprite(const std::string& sprite) {
    if (Image* image = GetImage()) image->SetSprite(sprite);
    // The symbol is chosen from the sprite name, so it has to be refreshed with each sprite
    // change.
    if (Node* n = cell_.Get(); n && images_) ColorSymbols::Mark(*n, BlockSymbol(*images_, sprite));
}

std::string NodeCellView::SpriteName() const {
    Image* image = GetImage();
    return image ? image->SpriteName() : std::string();
}

void NodeCellView::SetTint(Color tint) {
    if (Image* image = GetImage()) image->color = tint;
}

Color NodeCellView::Tint() const {
    Image* image = GetImage();
    return image ? image->color : Color();
}

Node* NodeCellView::Label() const {
    Node* n = cell_.Get();
    if (!n) return nullptr;
    // A removed label lingers as a child until the end of the frame; it no longer counts.
    for (const auto& child : n->Children())
        if (child->Name() == kLabelName && !child->IsDestroyed()) return child.get();
    return nullptr;
}

// The result has no parent yet; the caller names, resets and attaches it.
std::shared_ptr<Node> NodeCellView::MakeLabel() const {
    if (Node* tmpl = labelTemplate_.Get()) return tmpl->Clone();
    auto label = Node::Create(kLabelName);
    label->StretchToParent();
    Node* textNode = label->CreateChild("Text");
    textNode->StretchToParent();
    Text* text = textNode->AddComponent<Text>();
    text->color = Color(1, 1, 1, 1);
    text->bold = true;
    return label;
}

void NodeCellView::AttachLabel(const std::string& text) {
    Node* n = cell_.Get();
    if (!n) return;
    // Old labels go first, so a cell has at most one live label.
    RemoveLabel();
    std::shared_ptr<Node> label = MakeLabel();
    label->SetName(kLabelName);
    label->localScale = {1, 1};
    label->anchoredPosition = {0, 0};
    label->SetActive(true);
    n->AddChild(label);
    // The text is set last because SetLabelText finds the label by searching the cell's children.
    SetLabelText(text);
}

void NodeCellView::SetLabelText(const std::string& text) {
    if (Text* t = LabelText(Label())) t->SetText(text);
}

void NodeCellView::RemoveLabel() {
    while (Node* label = Label()) label->Destroy();
}

bool NodeCellView::HasLabel() const {
    return Label() != nullptr;
}

}  // namespace tf
