/*
 * Walks a list of buttons by index and draws a ring behind the focused one. Attach stores node
 * handles and resets; Update, run once a frame, then reads the keys, steps past hidden buttons and
 * calls Place, which shifts or rebuilds the ring to match.
 */
#include "slide/SlideKeyFocus.h"

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Widgets.h"

namespace tf {

namespace {
constexpr float kRingGrow = 14;
constexpr Color kRing{0.231f, 0.510f, 0.965f, 0.45f};

bool Usable(Node* n) {
    return n && n->ActiveInHierarchy();
}
}  // namespace

void SlideKeyFocus::Attach(Node& root, const std::vector<std::string>& paths) {
    buttons_.clear();
    for (const std::string& path : paths)
        if (Node* n = root.Find(path)) buttons_.push_back(n->Handle());
    Reset();
}

void SlideKeyFocus::Reset() {
    index_ = 0;
    shown_ = false;
    if (!Usable(Focused())) Move(1);
    Place();
}

Node* SlideKeyFocus::Focused() const {
    if (index_ < 0 || index_ >= static_cast<int>(buttons_.size())) return nullptr;
    return buttons_[static_cast<size_t>(index_)].Get();
}

// The double modulo keeps the index in range for negative steps: with 3 buttons, 0 - 1 gives -1 %
// 3 = -1, then (-1 + 3) % 3 = 2. When no button is usable, n tries bring the index back to where
// it began.
void SlideKeyFocus::Move(int step) {
    int n = static_cast<int>(buttons_.size());
    for (int tries = 0; tries < n; ++tries) {
        index_ = ((index_ + step) % n + n) % n;
        if (Usable(Focused())) return;
    }
}

void SlideKeyFocus::Update() {
    auto& input = Context::Current().input;
    if (buttons_.empty()) return;
    if (!Usable(Focused())) Move(1);
    // The ring appears with the first key, so a touch player never sees it.
    bool down = input.GetKeyDown(Key::Down), up = input.GetKeyDown(Key::Up);
    // shown_ is still false at the first key press, so that press reveals the ring without moving
    // it.
    if (shown_ && down) Move(1);
    if (shown_ && up) Move(-1);
    shown_ = shown_ || down || up;
    Place();
    if (input.GetKeyDown(Key::Enter))
        if (Node* n = Focused())
            if (auto* b = n->GetComponent<Button>(); b && b->interactable) b->SimulateClick();
}

// The ring sits behind the focused button, a little larger than it.
void SlideKeyFocus::Place() {
    Node* target = Focused();
    Node* ring = ring_.Get();
    if (!target || !Usable(target) || !shown_) {
        if (ring) ring->SetActive(false);
        return;
    }
    // Anchors and position are relative to the parent, so the ring must be a sibling of its
    // button; another parent means a new ring.
    if (!ring || ring->Parent() != target->Parent()) {
        if (ring) ring->Destroy();
        ring = target->Parent()->CreateChild("KeyFocus");
        ring->AddComponent<Image>("button", kRing)->type = Image::Type::Sliced;
        ring_ = ring->Handle();
    }
    ring->SetActive(true);
    ring->anchorMin = target->anchorMin;
    ring->anchorMax = target->anchorMax;
    ring->pivot = target->pivot;
    // Grown evenly round the button whatever its pivot.
    ring->anchoredPosition = target->anchoredPosition - (Vec2{0.5f, 0.5f} - target->pivot) * kRingGrow;
    ring->sizeDelta = target->sizeDelta + Vec2{kRingGrow, kRingGrow};
    int at = target->SiblingIndex();
    // Taking the ring out from before the button moves the button down one place, hence at - 1:
    // ring 0 and button 3 become 2 and 3. A ring at 5 goes to 3 and pushes the button to 4.
    if (ring->SiblingIndex() != at - 1) ring->SetSiblingIndex(ring->SiblingIndex() < at ? at - 1 : at);
}

}  // namespace tf
