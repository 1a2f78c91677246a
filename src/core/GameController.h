#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "core/GameState.h"
#include "engine/scene/Node.h"

namespace tf {

class BaseUI;

// What the controller hands to the results and reward screens it opens; their owners fill these
// when they register, so the core includes neither.
struct GameControllerHooks {
    std::function<void(BaseUI* results, GameMode mode, int score, int best, const std::string& reason)> giveGameOver;
    std::function<void(BaseUI* dialog, int coin)> giveCoinReward;
    static GameControllerHooks& Get();
};

// The long-lived manager every mode talks to: the current mode, the score hand-over, the revive and
// game-over routes, and a small stack of named windows for the back key.
class GameController : public Component {
public:
    static GameController* Find();
    static GameController& Instance();

    static GameMode GamePlayMode() { return GameState::Get().gamePlayMode; }
    static void GamePlayMode(GameMode mode) { GameState::Get().gamePlayMode = mode; }
    static int currentscore();
    static void currentscore(int v);
    static int currentbestscore();
    static void currentbestscore(int v);
    static int IsHighScore();
    static void IsHighScore(int v);

    static int ReviveCoin() { return 20 * GameState::Get().ReviveTimes + 20; }
    // A game reached a game-over condition: store the score and reason, offer a revive.
    static void Revive(int score, int bestScore, OverReasonType reasonType);
    // The revive was declined or failed: show the results screen.
    static void GameOver();
    static void GetCoinRewardPopup(int coin);
    // Resets the per-game counters (a game over, a restart from a pause popup).
    static void ResetGameCounters();

    // Window stack.
    Node* UICanvas = nullptr;
    Node* SpawnUIScreen(const std::string& name, bool doAddToStack);
    void PushWindow(Node* window);
    void OnBackButtonPressed();
    void OnCloseButtonPressed() { OnBackButtonPressed(); }
    const std::vector<NodeHandle>& WindowStack() const { return windowStack_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }

private:
    void RemoveWindow(Node* window);
    std::vector<NodeHandle> windowStack_;
    bool duplicate_ = false;
};

}  // namespace tf
