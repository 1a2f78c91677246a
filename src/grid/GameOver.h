#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/GameMode.h"
#include "engine/util/Math.h"
#include "ui/ShellScreen.h"

namespace tf {

class Text;

// The results screen of the square-grid and hex games (UIScreens GameOverNewUI): score, best score,
// the coins picked up and the reward they earn, the new-record tip, the advert after a game, and the
// ways on: home, retry, double coins, share, leaderboard, close. Opening it books the finished game
// and replaces the stored game by an empty one.
class GameOver : public ShellScreen {
  public:
    static constexpr int kMinCoinReward = 20;
    static constexpr int kMaxCoinReward = 500;
    static constexpr int kAdvertCoins = 20;
    static constexpr double kNewRecordDelay = 0.6;
    static constexpr double kAdvertDelay = 0.3;

    Text* txtScore = nullptr;
    Text* txtBestScore = nullptr;
    Text* txtGameOverReason = nullptr;
    Node* txtHighscoreTip = nullptr;
    Text* coinText = nullptr;
    Text* coinRewardText = nullptr;
    Node* doubleCoinsObj = nullptr;
    Node* shareObj = nullptr;
    Node* leadboardButton = nullptr;

    // The reward of a game that picked up `pickupCoin` coins: 20 to 500.
    static int CoinReward(int pickupCoin);

    // Only the mode and the reason are kept; the screen reads the scores itself.
    void setScore(GameMode mode, int score, int bestScore, const std::string& reason);
    GameMode Mode() const { return mode_; }

    void Open() override;
    void CloseAndNoOpenPreWind(bool isSetCurrent) override;

    void OnHome();
    void OnRetry();
    void OnShare();
    void OnClose();
    void OnDoubleCoins();
    void OnLeaderboard();

  protected:
    void OnCreated() override;
    void Refresh() override;

  private:
    void FindWidgets();
    // Closes the gaps of hidden buttons.
    void Arrange();
    void ShowAdvert();
    static Text* TextOf(Node* n);

    std::vector<std::pair<std::string, Vec2>> basePositions_;
    GameMode mode_ = GameMode::classic;
    std::string reason_;
};

}  // namespace tf
