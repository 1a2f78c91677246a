#pragma once
#include <string>

#include "core/GameMode.h"
#include "ui/ShellScreen.h"
#include "ui/UIScreens.h"

namespace tf {

class LeaderBoardButton;
class ShareButton;

class Button;
class Text;

// The mode list: one button per game mode, the achievements, settings, more-games, rate,
// leaderboard and share buttons. Every way home ends here.
class MainScreen : public ShellScreen {
  public:
    Node* achievementsRedDot = nullptr;
    Node* newPopRedDot = nullptr;

    // The rate popup may be offered now.
    static bool ShouldOfferRate();
    // Offers the rate popup when ShouldOfferRate holds; the mode list runs it 0.15 s after opening.
    static void RateOffer();

    // The arrows walk the mode list; Enter opens the focused mode.
    bool UsesKeyFocus() const override { return true; }

    // Pushes the mode list onto the game controller's window stack, through the input gate (1 s).
    void OnMenuClick();
    // The lock display of one mode; nothing calls it, so every mode button stays enabled.
    void UpdateGameModelUnlock(Button* button, GameMode mode, Node* overlay, Text* text);
    void CheckGameModelUnlcok();

    void OnEnable() override;
    // Follows the canvas height (a window resize) with the rows.
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }

  protected:
    void OnCreated() override;
    void Refresh() override;

  private:
    // A mode button: the mode's game opens itself, or the list says it is coming soon.
    void OnMode(GameMode mode);
    void ShowComingSoon(GameMode mode);
    void OnAchievements();
    void OnSettings();
    void OnMoreGames();
    void OnRate();
    void OnLeaderboard();
    void OnShare();
    LeaderBoardButton* leaderboardButton_ = nullptr;
    ShareButton* shareButton_ = nullptr;
    void ApplyConfiguration();
    void ArrangeBottomBar();
    void LayoutModes();
    float laidOutHeight_ = -1;
};

}  // namespace tf
