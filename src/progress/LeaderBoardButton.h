#pragma once
#include "engine/scene/Node.h"

namespace tf {

// Opens the leaderboards; the first time it brings a sign-in, that sign-in pays 200 coins once.
// `keepBadge` is the variant that leaves its badge alone when shown.
class LeaderBoardButton : public Component {
public:
    static constexpr int kReward = 200;
    Node* rewardObj = nullptr;
    bool keepBadge = false;

    void OnEnable() override { Refresh(); }
    // Shows the badge while the reward waits (also after `rewardObj` is set).
    void Refresh();
    void Press();

private:
    // Runs after the sign-in that a press started; pays even when the button is gone by then.
    static void GetReward(NodeHandle badge);
};

}  // namespace tf
