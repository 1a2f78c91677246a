#pragma once
#include <string>

#include "engine/scene/Node.h"
#include "engine/util/Event.h"
#include "ui/UIScreens.h"

namespace tf {

class Button;

// Base of every screen and popup. Screens are opened and closed only through the screen stack.
class BaseUI : public Component {
public:
    UIScreens ID = UIScreens::NONEUI;
    bool hasCloseAnimation = false;
    bool isShow = false;
    bool showNavigationBar = false;

    Event<BaseUI*> OnOpen, OnClose, OnFront, OnBehind, OnUpdate, OnShow, OnHide, CloseEvent;

    virtual void Open();
    virtual void Close();
    virtual void CloseAndNoOpenPreWind(bool isSetCurrent);
    virtual void MoveFront();
    virtual void MoveBehind();
    // Fills the screen's widgets from the current state; called on every open.
    virtual void UpdateUI() = 0;

    bool IsShow() const { return isShow; }
    // A screen that must not simply close on the back key answers it itself (returns true).
    virtual bool OnBackKey() { return false; }
    // Arrow keys move a visible focus between the screen's buttons and Enter presses (KeyFocus).
    // Popups use it; a full screen says so, unless it reads the arrows itself (a game board).
    virtual bool UsesKeyFocus() const { return IsPopupId(ID); }
    std::string GetNavigationbarTitle() const;

    void OnEnable() override { OnShow.Raise(this); }
    void OnDisable() override { OnHide.Raise(this); }

    // Popups scale in from 0.8 with a fade (0.2 s) and out again (0.15 s) before they hide.
    bool animatePopup = false;
    static constexpr float kOpenSeconds = 0.2f;
    static constexpr float kCloseSeconds = 0.15f;

protected:
    // The button under this screen whose layout action or node name is `name`; nullptr if none.
    Button* FindButton(const std::string& name) const;
    // Subscribes `fn` to the button (by action or node name); false (logged) when there is none.
    bool Bind(const std::string& name, std::function<void()> fn);
    Node* Child(const std::string& path) const;
    void SetText(const std::string& path, const std::string& text) const;

private:
    void PlayOpenAnimation();
    void PlayCloseAnimation();
};

}  // namespace tf
