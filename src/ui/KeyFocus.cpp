/*
 * Moves a keyboard focus between the buttons of the current screen and draws one ring around the
 * focused button. Update handles pointer and keys, then places the ring; Move picks a button, and
 * Focus stores handles to it and its screen. Focused checks those handles afresh on every call, so
 * a destroyed, disabled or hidden button, or a change of screen, drops the focus without anyone
 * having to report it.
 */
#include "ui/KeyFocus.h"

#include <cmath>
#include <vector>

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Widgets.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

constexpr const char* kNodeName = "KeyFocus";
constexpr const char* kRingName = "KeyFocusRing";
const Color kAccent = Color::Hex("#3B82F6");

bool Pressable(const Button* b) {
    return b && b->interactable && b->IsEnabled() && b->nodePtr()->ActiveInHierarchy() &&
           !b->nodePtr()->IsDestroyed();
}

std::vector<Button*> ButtonsOf(const BaseUI& screen) {
    std::vector<Button*> all, out;
    screen.node().GetComponentsInChildren<Button>(all, false);
    for (Button* b : all)
        if (Pressable(b)) out.push_back(b);
    return out;
}

Vec2 CentreOf(const Button* b) {
    return b->nodePtr()->CanvasRect().Center();
}

}  // namespace

KeyFocus& KeyFocus::Of(UIManager& manager) {
    Node* n = manager.node().Find(kNodeName);
    if (!n) n = manager.node().CreateChild(kNodeName);
    if (auto* focus = n->GetComponent<KeyFocus>()) return *focus;
    return *n->AddComponent<KeyFocus>();
}

BaseUI* KeyFocus::Screen() const {
    UIManager* manager = UIManager::Find();
    BaseUI* screen = manager ? manager->CurrentScreen() : nullptr;
    return screen && screen->isShow && screen->UsesKeyFocus() ? screen : nullptr;
}

Button* KeyFocus::Focused() const {
    Node* n = focused_.Get();
    auto* b = n ? n->GetComponent<Button>() : nullptr;
    BaseUI* screen = Screen();
    // The button counts only while the screen it was chosen on is current. The handles stay, so
    // the focus can come back when a popup over that screen goes.
    if (!Pressable(b) || !screen || screen->nodePtr() != screen_.Get()) return nullptr;
    return b;
}

Node* KeyFocus::Ring() {
    if (Node* r = ring_.Get()) return r;
    Node* parent = node().Parent();
    if (!parent) return nullptr;
    Node* ring = parent->CreateChild(kRingName);
    auto* image = ring->AddComponent<Image>("focus_ring", kAccent);
    image->type = Image::Type::Sliced;
    ring->SetActive(false);
    ring_ = ring->Handle();
    return ring;
}

void KeyFocus::Focus(Button* button) {
    BaseUI* screen = Screen();
    focused_ = button ? button->nodePtr()->Handle() : NodeHandle{};
    screen_ = screen ? screen->nodePtr()->Handle() : NodeHandle{};
    PlaceRing();
}

void KeyFocus::PlaceRing() {
    Button* b = Focused();
    // A ring is made only when there is a button to mark; without one, an existing ring is hidden.
    Node* ring = b ? Ring() : ring_.Get();
    if (!ring) return;
    if (!b) {
        if (ring->ActiveSelf()) ring->SetActive(false);
        return;
    }
    // Canvas coordinates, because the ring hangs beside the manager's KeyFocus node and not next
    // to the button. A 100 by 40 button gets a ring of 116 by 56.
    Rect r = b->nodePtr()->CanvasRect();
    Vec2 size{r.w + 2 * kRingPadding, r.h + 2 * kRingPadding};
    if (!ring->ActiveSelf()) ring->SetActive(true);
    // Over the screens and the coin counter, which later siblings would cover.
    if (ring->Parent() && ring->Parent()->Children().back().get() != ring) ring->SetAsLastSibling();
    if (ring->Size() != size) ring->SetSize(size);
    if (ring->CanvasPosition() != r.Center()) ring->SetCanvasPosition(r.Center());
}

bool KeyFocus::Move(int dx, int dy) {
    BaseUI* screen = Screen();
    if (!screen) return false;
    std::vector<Button*> buttons = ButtonsOf(*screen);
    if (buttons.empty()) return false;
    Button* from = Focused();
    if (!from) {
        // The first arrow shows the focus on the top-left control.
        Button* first = buttons.front();
        for (Button* b : buttons) {
            // y grows upward. Centres within 1 unit in height count as one row, where the smaller
            // x wins; the arrow's direction plays no part.
            Vec2 c = CentreOf(b), f = CentreOf(first);
            if (c.y > f.y + 1 || (std::fabs(c.y - f.y) <= 1 && c.x < f.x)) first = b;
        }
        Focus(first);
        return true;
    }
    const Vec2 dir{static_cast<float>(dx), static_cast<float>(dy)}, origin = CentreOf(from);
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : buttons) {
        if (b == from) continue;
        Vec2 d = CentreOf(b) - origin;
        float along = d.x * dir.x + d.y * dir.y;
        // Buttons level with the origin or behind it are out, so the focus does not wrap round at
        // the edge.
        if (along <= 1) continue;
        float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Sideways distance counts double: going right, a button at (100, 0) scores 100 and one at
        // (40, 40) scores 40 + 80 = 120, so the one straight ahead wins.
        float score = along + 2 * across;
        if (!best || score < bestScore) best = b, bestScore = score;
    }
    if (best) Focus(best);
    return true;
}

bool KeyFocus::Press() {
    Button* b = Focused();
    if (!b) return false;
    b->SimulateClick();
    return true;
}

void KeyFocus::Update(float /*dt*/) {
    auto& input = Context::Current().input;
    // With the handle cleared, the next arrow starts again from the top-left button.
    if (input.Pressed()) focused_ = {};
    if (Screen()) {
        if (input.GetKeyDown(Key::Up)) Move(0, 1);
        if (input.GetKeyDown(Key::Down)) Move(0, -1);
        if (input.GetKeyDown(Key::Left)) Move(-1, 0);
        if (input.GetKeyDown(Key::Right)) Move(1, 0);
        if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space)) Press();
    }
    // Placed every frame and after the keys, so the ring follows a moving button and hides when a
    // press closed its screen.
    PlaceRing();
}

}  // namespace tf
