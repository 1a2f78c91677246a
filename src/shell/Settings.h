#pragma once
#include <functional>
#include <string>
#include <string>

#include "present/ColorSymbols.h"
#include "ui/ShellScreen.h"

namespace tf {

class Animator;
class Image;

// The settings popup: leaderboard, achievements, share and privacy rows, a menu with about and
// store, the version, and the in-game panel (home, restart) of a running game.
class Settings : public ShellScreen {
  public:
    static constexpr const char* kMenuOpenedSprite = "icon_down";
    static constexpr const char* kMenuClosedSprite = "icon_right";
    // A stored switch, off by default: every colour of the boards also gets its own symbol.
    static constexpr const char* kColorSymbolsKey = ColorSymbols::kKey;

    Node* leaderboardRedDot = nullptr;
    Node* versionText = nullptr;
    bool isMenuOpened = false;

    void OnMenuClick();
    void CloseMenu();

  protected:
    void OnCreated() override;
    void Refresh() override;

  private:
    // The sound and music switches, bound to the profile's stored AudioOn and MusicOn.
    void BindSwitch(const std::string& path, std::function<void(bool)> changed);
    void ShowSwitches();
    void OpenMenu();
    void PlayMenuClip(Node& menu, bool open);
    void SetMenuSprite(const char* sprite);
    void OnLeaderboard();
    void OnAchievements();
    void OnShare();
    void OnPrivacy();
    void OnAbout();
    void OnStore();
    void OnHome();
    void OnRestart();
    Animator* menuAnimator_ = nullptr;
    Image* menuImage_ = nullptr;
    Vec2 closedPanelSize_{0, 0};
};

}  // namespace tf
