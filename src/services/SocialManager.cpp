/*
 * Signs the player in and gates the leaderboards and achievements on the result. A request goes
 * out through OrvaneSdkManager and its answer comes back through OrvaneSdkController's login event
 * into AuthenticateCallBack, which sets isAuthenticated, stores the flag for the next start and
 * runs whatever waited for the sign-in. Scores made while signed out wait in the preferences.
 */
#include "services/SocialManager.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"
#include "services/OrvaneSdkController.h"
#include "services/OrvaneSdkManager.h"

namespace tf {
namespace {

constexpr const char* kHasLoginKey = "hasLogin";

}  // namespace

SocialManager& SocialManager::Instance() {
    return Context::Current().Get<SocialManager>();
}

SocialManager::SocialManager() : ctx_(&Context::Current()) {}

SocialManager::~SocialManager() {
    // The receiver may outlive us within the Context's teardown; leave no handler pointing here.
    if (auto* controller = ctx_->Find<OrvaneSdkController>()) controller->UnsubscribeOwner(this);
}

void SocialManager::Init() {
    if (hasInit) return;
    hasInit = true;
    if (ctx_->prefs().GetInt(kHasLoginKey, 0) == 1) Authenticate(true);
}

void SocialManager::Authenticate(bool isSilent) {
    Event<bool>& event = OrvaneSdkController::GoogleLoginEvent();
    // Dropping the old handler first keeps repeated attempts from stacking up, so one answer runs
    // the callback once.
    event.UnsubscribeOwner(this);
    event.Subscribe([this](bool success) { AuthenticateCallBack(success); }, this);
    OrvaneSdkManager::Instance().LoginGoogle(isSilent);
}

void SocialManager::AuthenticateCallBack(bool success) {
    OrvaneSdkController::GoogleLoginEvent().UnsubscribeOwner(this);
    isAuthenticated = success;
    if (!success) {
        ctx_->prefs().SetInt(kHasLoginKey, 0);
        return;
    }
    ctx_->prefs().SetInt(kHasLoginKey, 1);
    // isAuthenticated is already true here, so a waiting ShowLeaderboardsUI opens the boards
    // instead of signing in again. A failed sign-in returns earlier and leaves the waiting
    // handlers for the next success.
    authenticateEvent_.Raise();
    authenticateEvent_.Clear();
    if (submitKeptScores) submitKeptScores();
}

void SocialManager::PostScoreToLeaderboard(const std::string& leaderboardID, int score) {
    if (leaderboardID.empty()) {
        spdlog::warn("PostScoreToLeaderboard: no leaderboard id, score {} dropped", score);
        return;
    }
    Preferences& prefs = ctx_->prefs();
    // The leaderboard id doubles as the preference key. While signed out, a stored 50 becomes 80
    // after a score of 80 and stays 50 after a 30.
    if (prefs.GetInt(leaderboardID, 0) < score) prefs.SetInt(leaderboardID, score);
    if (!isAuthenticated) return;
    OrvaneSdkManager::Instance().PostScoreToLeaderboard(leaderboardID, score);
    prefs.SetInt(leaderboardID, 0);
}

void SocialManager::ShowLeaderboardsUI() {
    if (isAuthenticated) {
        OrvaneSdkManager::Instance().ShowAllLeaderboardsUI();
        return;
    }
    // Repeated taps before the sign-in answers leave one waiting handler, not several.
    authenticateEvent_.UnsubscribeOwner(this);
    authenticateEvent_.Subscribe([this] { ShowLeaderboardsUI(); }, this);
    Authenticate(false);
}

void SocialManager::UnlockAchievement(const std::string& id) {
    // While signed out the unlock is neither sent nor marked as sent.
    if (!isAuthenticated) return;
    OrvaneSdkManager::Instance().UnlockAchievement(id);
    if (markAchievementSent) markAchievementSent(id);
}

void SocialManager::IncrementAchievement(const std::string& id, int steps) {
    spdlog::info("IncrementAchievement: {} by {} (no achievement service on this platform)", id, steps);
}

void SocialManager::ShowAchievementsUI() {
    spdlog::info("ShowAchievementsUI: no achievement service on this platform");
}

void SocialManager::SignOut() {
    spdlog::info("SignOut: no game service to sign out of on this platform");
}

}  // namespace tf
