/*
 * Runs the life of a screen: opening, closing, moving in the stack, popup animation and finding
 * widgets by path or name. Open shows the node, fills it through UpdateUI, then tells UIManager
 * and the listeners. Closing takes the screen out of the manager first, then hides the node at
 * once or leaves that to the animation, whose delayed hide consults isShow.
 */
#include "ui/BaseUI.h"

#include <spdlog/spdlog.h>

#include <vector>

#include "engine/Context.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "ui/UIManager.h"

namespace tf {

void BaseUI::Open() {
    bool wasActive = node().ActiveSelf();
    node().SetActive(true);
    (void)wasActive;
    // An exception from UpdateUI is logged and the opening goes on, so the manager and the
    // listeners still hear of the screen.
    try {
        UpdateUI();
    } catch (const std::exception& e) {
        spdlog::warn("{}: UpdateUI failed: {}", ScreenName(ID), e.what());
    } catch (...) {
        spdlog::warn("{}: UpdateUI failed", ScreenName(ID));
    }
    OnUpdate.Raise(this);
    if (auto* m = UIManager::Find()) m->MoveFront(this);
    OnOpen.Raise(this);
    // Set after the OnOpen listeners have run; while they run it holds its earlier value.
    isShow = true;
    if (animatePopup) PlayOpenAnimation();
}

void BaseUI::CloseAndNoOpenPreWind(bool isSetCurrent) {
    UIManager* m = UIManager::Find();
    if (m) {
        m->Remove(this);
        if (isSetCurrent) {
            BaseUI* pre = m->GetPreWindow();
            // A closed window is never the current screen: the one on show takes over.
            if (pre && !pre->isShow)
                if (BaseUI* front = m->FrontScreen(this)) pre = front;
            if (pre) m->SetCurrentScreen(pre);
        }
    }
    if (!hasCloseAnimation) node().SetActive(false);
    OnClose.Raise(this);
    // Must be false before the close animation starts, because the hide callback does nothing
    // while isShow is true.
    isShow = false;
    if (hasCloseAnimation && animatePopup) PlayCloseAnimation();
}

// Closes more than this screen: the window GetPreWindow then names is closed through its own
// Close, which by default does the same in turn, until there is none. CloseAndNoOpenPreWind closes
// this one alone.
void BaseUI::Close() {
    CloseAndNoOpenPreWind(true);
    if (UIManager* m = UIManager::Find())
        if (BaseUI* pre = m->GetPreWindow()) pre->Close();
}

void BaseUI::MoveFront() {
    try {
        UpdateUI();
    } catch (...) {
        spdlog::warn("{}: UpdateUI failed", ScreenName(ID));
    }
    OnUpdate.Raise(this);
    if (auto* m = UIManager::Find()) m->MoveFront(this);
    OnFront.Raise(this);
}

void BaseUI::MoveBehind() {
    if (auto* m = UIManager::Find()) m->MoveBehind(this);
    OnBehind.Raise(this);
}

std::string BaseUI::GetNavigationbarTitle() const {
    return UIManager::Localize(std::string("gui.navigationbar.title.") + ScreenName(ID));
}

void BaseUI::PlayOpenAnimation() {
    auto& tw = Context::Current().tweens;
    Node* panel = node().Find("Panel");
    Node* backdrop = node().Find("Backdrop");
    if (panel) {
        // Ends tweens left from a close still under way, which would pull scale and alpha the
        // other way.
        tw.KillTarget(panel);
        panel->localScale = {0.8f, 0.8f};
        panel->groupAlpha = 0;
        // Unscaled, so popups animate even while the time scale is 0.
        tw.Scale(panel, 1.0f, kOpenSeconds)->SetUnscaled().SetEase(Ease::OutCubic);
        tw.GroupAlpha(panel, 1.0f, kOpenSeconds)->SetUnscaled().SetEase(Ease::OutCubic);
    }
    if (backdrop) {
        tw.KillTarget(backdrop);
        backdrop->groupAlpha = 0;
        tw.GroupAlpha(backdrop, 1.0f, kOpenSeconds)->SetUnscaled().SetEase(Ease::OutCubic);
    }
}

void BaseUI::PlayCloseAnimation() {
    auto& tw = Context::Current().tweens;
    Node* panel = node().Find("Panel");
    Node* backdrop = node().Find("Backdrop");
    NodeHandle self = node().Handle();
    // The hide waits for the animation; an open in between cancels it (isShow is set again).
    auto hide = [this, self] {
        // Alive is tested first: the screen may be destroyed before the callback runs, and then
        // its members must not be read.
        if (self.Alive() && !isShow) node().SetActive(false);
    };
    if (!panel) {
        Context::Current().scheduler.Delay(kCloseSeconds, hide, nullptr, true);
        return;
    }
    tw.KillTarget(panel);
    tw.Scale(panel, 0.8f, kCloseSeconds)->SetUnscaled().SetEase(Ease::InCubic);
    tw.GroupAlpha(panel, 0.0f, kCloseSeconds)->SetUnscaled().SetEase(Ease::InCubic).OnComplete(hide);
    if (backdrop) {
        tw.KillTarget(backdrop);
        tw.GroupAlpha(backdrop, 0.0f, kCloseSeconds)->SetUnscaled();
    }
}

Node* BaseUI::Child(const std::string& path) const { return node().Find(path); }

void BaseUI::SetText(const std::string& path, const std::string& text) const {
    if (Node* n = Child(path))
        if (auto* t = n->GetComponent<Text>()) t->text = text;
}

// An action match anywhere under the screen beats a node name match, hence the two passes; within
// a pass the first button found wins.
Button* BaseUI::FindButton(const std::string& name) const {
    std::vector<Button*> buttons;
    node().GetComponentsInChildren<Button>(buttons, true);
    for (auto* b : buttons)
        if (b->action == name) return b;
    for (auto* b : buttons)
        if (b->node().Name() == name) return b;
    return nullptr;
}

bool BaseUI::Bind(const std::string& name, std::function<void()> fn) {
    Button* b = FindButton(name);
    if (!b) {
        spdlog::warn("{}: no button '{}' in the layout", ScreenName(ID), name);
        return false;
    }
    b->clicked.Subscribe(std::move(fn), this);
    return true;
}

}  // namespace tf
