/*
 * Asks for a review by button or key. Start wires the buttons and OnEnable the keys; every answer
 * passes the input gate, drops the key listener and closes the window. The keys_ flag tells
 * whether the listener is subscribed, which lets disable, an answer and the destructor all call
 * StopKeys in any order.
 */
#include "shell/ReviewDailogue.h"

#include <spdlog/spdlog.h>

#include "core/GameController.h"
#include "engine/Context.h"
#include "engine/scene/Widgets.h"
#include "present/AudioManager.h"
#include "profile/DataConfigManager.h"

namespace tf {

// A layout builds the children after the root's components: the buttons exist from Start on.
void ReviewDailogue::Start() {
    Bind("Panel/Yes", &ReviewDailogue::OnYes);
    Bind("Panel/NextTime", &ReviewDailogue::OnNextTime);
}

ReviewDailogue::~ReviewDailogue() {
    // A listener left behind would call into a destroyed component.
    StopKeys();
}

void ReviewDailogue::Bind(const char* path, void (ReviewDailogue::*handler)()) {
    Node* n = node().Find(path);
    auto* button = n ? n->GetComponent<Button>() : nullptr;
    // A missing button is logged and skipped; the other one still gets bound.
    if (!button) {
        spdlog::warn("{}: no button {} in the layout", kName, path);
        return;
    }
    button->clicked.Subscribe([this, handler] { (this->*handler)(); }, this);
}

void ReviewDailogue::OnEnable() {
    // A second subscription would make one key press answer twice.
    if (keys_ || !Context::HasCurrent()) return;
    keys_ = true;
    Context::Current().input.onKeyDown.Subscribe(
        [this](Key k) {
            if (k == Key::Enter || k == Key::Space) OnYes();
        },
        this);
}

void ReviewDailogue::OnDisable() {
    StopKeys();
}

void ReviewDailogue::StopKeys() {
    if (!keys_) return;
    keys_ = false;
    if (Context::HasCurrent()) Context::Current().input.onKeyDown.UnsubscribeOwner(this);
}

bool ReviewDailogue::InputAllowed() {
    return Context::Current().input.AcceptGate(0.5);
}

void ReviewDailogue::Close() {
    // The controller closes whatever window is on top of its stack: only ask it when that is us.
    GameController* controller = GameController::Find();
    // If another window lies on top, asking the controller would close that one, so this node then
    // destroys itself.
    const bool onTop = controller && !controller->WindowStack().empty() &&
                       controller->WindowStack().back().Get() == nodePtr();
    if (onTop)
        controller->OnCloseButtonPressed();
    else
        node().Destroy();
}

void ReviewDailogue::OnYes() {
    if (!InputAllowed()) return;
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick3);
    Context::Current().platform.OpenURL(DataConfigManager::Instance().RatGames());
    Context::Current().prefs().SetInt(kReviewedKey, 1);
    // The keys go before Close, which may destroy this node.
    StopKeys();
    Close();
}

void ReviewDailogue::OnNextTime() {
    if (!InputAllowed()) return;
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick3);
    StopKeys();
    Close();
}

}  // namespace tf
