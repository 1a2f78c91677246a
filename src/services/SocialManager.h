#pragma once
#include <functional>
#include <string>

#include "engine/util/Event.h"

namespace tf {

class Context;

// Sign-in with the platform's game service and the leaderboards and achievements behind it. Sign-in
// state lives in memory; "hasLogin" only decides whether the next start signs in silently.
class SocialManager {
  public:
    static SocialManager& Instance();

    SocialManager();
    ~SocialManager();
    SocialManager(const SocialManager&) = delete;
    SocialManager& operator=(const SocialManager&) = delete;

    // Runs once after the next successful sign-in, then is cleared.
    static Event<>& AuthenticateEvent() { return Instance().authenticateEvent_; }

    // Once per run: signs in silently when the last sign-in succeeded.
    void Init();
    void Authenticate(bool isSilent);
    void AuthenticateCallBack(bool success);
    // Keeps the best unsent score per leaderboard and sends it while signed in.
    void PostScoreToLeaderboard(const std::string& leaderboardID, int score);
    // Opens the leaderboards, after a sign-in when needed.
    void ShowLeaderboardsUI();
    void UnlockAchievement(const std::string& id);
    // The platform's stepped achievements, its achievements screen and sign-out: the stub platform
    // has none of them, so each request is logged and nothing else happens.
    void IncrementAchievement(const std::string& id, int steps);
    void ShowAchievementsUI();
    void SignOut();

    bool isAuthenticated = false;
    bool hasInit = false;

    // Wired at start-up, so this room needs neither the profile nor the achievements: after a
    // successful sign-in the profile resends the kept scores of every mode; after an unlock was sent
    // the achievements catalogue marks it as sent.
    std::function<void()> submitKeptScores;
    std::function<void(const std::string& id)> markAchievementSent;

  private:
    Context* ctx_;
    Event<> authenticateEvent_;
};

}  // namespace tf
