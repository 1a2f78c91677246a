#pragma once
#include "engine/scene/Node.h"

namespace tf {

// A text share with a once-a-day coin reward (and again after a new best above 2,000).
class ShareButton : public Component {
public:
    static constexpr int kReward = 50;
    Node* rewardObj = nullptr;
    bool isGameOver = false;

    void OnEnable() override { Refresh(); }
    // Shows the badge while the reward waits (also after `rewardObj` is set).
    void Refresh();
    void Press();
    static bool RewardAvailable();
    // Pays the share reward through the reward dialog when it waits; every share button asks.
    static void GiveReward();
    // The text shared: the score and mode on a results screen, the invitation elsewhere.
    static std::string ShareText(bool gameOver);
};

}  // namespace tf
