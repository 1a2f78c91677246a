#pragma once
#include <string>

#include "present/AudioType.h"
#include "ui/BaseUI.h"

namespace tf {

class UIManager;

// A screen of the shell. It binds its buttons the first time it fills itself (its layout's children
// exist by then, which they do not when the component is added) and refreshes on every open.
class ShellScreen : public BaseUI {
  public:
    void UpdateUI() final;

  protected:
    // Once, before the first Refresh.
    virtual void OnCreated() {}
    // On every open.
    virtual void Refresh() {}

    static UIManager& Manager();
    // The click most handlers start with.
    static void Click();
    static void Play(AudioType sound);
    static void Music(AudioType music, float volume);
    void Show(const std::string& path, bool shown) const;
    bool Shown(const std::string& path) const;
    // A buy button the player cannot pay for looks so (faded); it still answers, with the coins popup.
    void ShowAffordable(const std::string& path, bool affordable) const;
    static constexpr float kUnaffordableAlpha = 0.5f;
    // Same as Bind, quiet when the layout has no such button.
    bool BindIfPresent(const std::string& name, std::function<void()> fn);

  private:
    bool created_ = false;
};

}  // namespace tf
