#include "present/ColorSymbol.h"

#include "engine/Context.h"
#include "engine/scene/Image.h"

namespace tf {

namespace {

Node* SymbolChild(Node& cell) {
    for (const auto& child : cell.Children())
        if (ColorSymbols::IsSymbolNode(*child) && !child->IsDestroyed()) return child.get();
    return nullptr;
}

// Half the cell, centred; or a small badge in the lower right, clear of a picture in the middle.
void PlaceChild(Node& n, ColorSymbols::Place place) {
    if (place == ColorSymbols::Place::Centre) {
        // A little above the middle: the block's face sits above its darker bottom edge.
        n.anchorMin = {0.24f, 0.26f};
        n.anchorMax = {0.76f, 0.78f};
    } else {
        n.anchorMin = {0.54f, 0.12f};
        n.anchorMax = {0.9f, 0.48f};
    }
    n.sizeDelta = {0, 0};
    n.anchoredPosition = {0, 0};
}

}  // namespace

ColorSymbol::~ColorSymbol() {
    StopFollowing();
}

void ColorSymbol::OnEnable() {
    if (following_ || !Context::HasCurrent()) return;
    ColorSymbols::Instance().OnChangedEvent.Subscribe([this](bool) { Apply(); }, this);
    following_ = true;
    // The setting may have changed while the cell was hidden.
    Apply();
}

void ColorSymbol::OnDisable() {
    StopFollowing();
}

void ColorSymbol::StopFollowing() {
    if (!following_) return;
    following_ = false;
    if (!Context::HasCurrent()) return;
    if (auto* symbols = Context::Current().Find<ColorSymbols>())
        symbols->OnChangedEvent.UnsubscribeOwner(this);
}

void ColorSymbol::Apply() {
    if (!nodePtr()) return;
    Node& cell = node();
    Node* child = SymbolChild(cell);
    const bool shown =
        symbol >= 0 && symbol < ColorSymbols::kCount && Context::HasCurrent() && ColorSymbols::On();
    if (!shown) {
        if (child) child->Destroy();
        return;
    }
    if (!child) {
        child = cell.CreateChild(ColorSymbols::kNodeName);
        child->AddComponent<Image>()->preserveAspect = true;
    }
    PlaceChild(*child, place);
    if (auto* image = child->GetComponent<Image>()) image->SetSprite(ColorSymbols::Sprite(symbol));
}

std::unique_ptr<Component> ColorSymbol::CloneComponent() const {
    auto copy = std::make_unique<ColorSymbol>();
    copy->symbol = symbol;
    copy->place = place;
    return copy;
}

}  // namespace tf
