#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/util/Math.h"
#include "ui/ShellScreen.h"

namespace tf {

class GameModule;
class Text;

// The results popup of the falling-block and star-pop games: score, best score, level and the
// coins picked up, the new-record mark, the advert after a game and the double-coins video, and
// the ways on (replay, home, themes, rating, sharing, leaderboard). What differs between the two
// games it asks the current mode's game module; it books a finished game once, however often it
// is re-opened (the theme screen's way back opens it again).
class GameOverUI : public ShellScreen {
  public:
    static constexpr int kMinCoin = 20;
    static constexpr int kMaxCoin = 500;
    static constexpr int kAdvertCoins = 20;
    static constexpr double kNewRecordDelay = 0.6;

    Node* homeButton = nullptr;
    Node* replayButton = nullptr;
    Node* continueButton = nullptr;
    Node* rateButton = nullptr;
    Node* leadboardButton = nullptr;
    Node* themeBtn = nullptr;
    Node* shareBtn = nullptr;
    Node* doubleCoinsObj = nullptr;
    Node* txtHighscoreTip = nullptr;
    Text* highScore = nullptr;
    Text* currentScore = nullptr;
    Text* level = nullptr;
    Text* continueLevel = nullptr;
    Text* coinText = nullptr;
    Text* coinRewardText = nullptr;

    GameOverUI() { animatePopup = true; }

    // The double-coins amount: the picked-up coins, 20 to 500.
    static int GetCoin();

    void Open() override;
    void CloseAndNoOpenPreWind(bool isSetCurrent) override;
    // The back key leaves as the home button does.
    bool OnBackKey() override;
    void UpdateScore();
    bool Booked() const { return booked_; }

    void OnHomeButtomClick();
    void OnReplayButtomClick();
    void OnContinueButtonClick() {}
    void OnRateButtonClick();
    void OnThemeBtnClick();
    void OnShareBtnClick();
    void OnLeaderboardClick();
    void OnDoubleCoinsButtonPressed();

  protected:
    void OnCreated() override;
    void Refresh() override;

  private:
    void FindWidgets();
    void ShowAdvert();
    // Closes the gaps the hidden double-coins offer and round buttons leave.
    void Arrange();
    static GameModule* Module();

    // The current finished game was counted (play, leaderboard, experience); a new game clears it.
    bool booked_ = false;
    std::vector<std::pair<std::string, Vec2>> basePositions_;
    Vec2 panelSize_{0, 0};
};

}  // namespace tf
