/*
 * Answers bridge calls when no native host is installed: each operation is logged in the stub, and
 * queries return a fixed value or one of its switches. Callers reach the bridge through
 * `Instance`, which reads the current Context's slot, so an installed replacement takes effect on
 * the next lookup.
 */
#include "services/OrvaneSdkManager.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "engine/Context.h"

namespace tf {
namespace {

// The Context holds managers by their exact type, so the bridge sits in a slot that can hold any
// variant of it.
struct BridgeSlot {
    // Starts filled, and `Install` refuses null, so `Instance` can dereference it without a check.
    std::unique_ptr<OrvaneSdkManager> bridge = std::make_unique<OrvaneSdkManager>();
};

}  // namespace

OrvaneSdkManager& OrvaneSdkManager::Instance() {
    return *Context::Current().Get<BridgeSlot>().bridge;
}

void OrvaneSdkManager::Install(std::unique_ptr<OrvaneSdkManager> bridge) {
    if (!bridge) {
        spdlog::warn("OrvaneSdkManager: no bridge given, keeping the current one");
        return;
    }
    // The assignment destroys the former bridge along with its call log, so references obtained
    // from `Instance` earlier become invalid.
    Context::Current().Get<BridgeSlot>().bridge = std::move(bridge);
}

std::string OrvaneSdkManager::GetDataConfig(const std::string& key) {
    stub_.Record("GetDataConfig", {key});
    return "";
}

std::string OrvaneSdkManager::GetAllDataConfig() {
    stub_.Record("GetAllDataConfig");
    return kDefaultDataConfig;
}

void OrvaneSdkManager::AdInit() {
    stub_.Record("AdInit");
}

bool OrvaneSdkManager::IsVideoAdReady() {
    stub_.Record("IsVideoAdReady");
    // The answer comes from the switch alone; `LoadVideoAd` does not set it.
    return stub_.videoReady;
}

void OrvaneSdkManager::LoadVideoAd() {
    stub_.Record("LoadVideoAd");
}

void OrvaneSdkManager::ShowVideoAd() {
    // Raises no result event; a result has to come in through `OrvaneSdkController::Receive`.
    stub_.Record("ShowVideoAd");
}

bool OrvaneSdkManager::IsInterstitialAdReady() {
    stub_.Record("IsInterstitialAdReady");
    return stub_.interstitialReady;
}

void OrvaneSdkManager::LoadInterstitialAd() {
    stub_.Record("LoadInterstitialAd");
}

void OrvaneSdkManager::ShowInterstitialAd() {
    stub_.Record("ShowInterstitialAd");
}

bool OrvaneSdkManager::IsRewardInterstitialAdReady() {
    stub_.Record("IsRewardInterstitialAdReady");
    return stub_.rewardInterstitialReady;
}

void OrvaneSdkManager::LoadRewardInterstitialAd() {
    stub_.Record("LoadRewardInterstitialAd");
}

void OrvaneSdkManager::ShowRewardInterstitialAd() {
    stub_.Record("ShowRewardInterstitialAd");
}

void OrvaneSdkManager::ShowBanner() {
    stub_.Record("ShowBanner");
}

void OrvaneSdkManager::HideBanner() {
    stub_.Record("HideBanner");
}

void OrvaneSdkManager::LoginGoogle(bool isSilent) {
    stub_.Record("LoginGoogle", {isSilent ? "true" : "false"});
}

bool OrvaneSdkManager::IsGoogleSignedIn() {
    stub_.Record("IsGoogleSignedIn");
    // Stays false even after `LoginGoogle`.
    return false;
}

void OrvaneSdkManager::ShowAllLeaderboardsUI() {
    stub_.Record("ShowAllLeaderboardsUI");
}

void OrvaneSdkManager::PostScoreToLeaderboard(const std::string& leaderboardID, int score) {
    // Arguments are logged as text, so a score of 1500 is recorded as "1500".
    stub_.Record("PostScoreToLeaderboard", {leaderboardID, std::to_string(score)});
}

void OrvaneSdkManager::UnlockAchievement(const std::string& id) {
    stub_.Record("UnlockAchievement", {id});
    spdlog::info("UnlockAchievement:{}", id);
}

}  // namespace tf
