/*
 * Passes the game's ad requests to the current bridge and brings reward results back to the
 * caller. A reward request stores its callback, subscribes to the controller's event and shows the
 * ad; the result handler unsubscribes and runs the callback once. Videos and reward interstitials
 * keep separate callbacks and events, so one kind's result cannot answer the other. When no ad is
 * ready, a show request turns into a load request.
 */
#include "services/AdsManager.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "engine/Context.h"
#include "services/OrvaneSdkController.h"
#include "services/OrvaneSdkManager.h"

namespace tf {
namespace {

constexpr int kRewardVideoCoins = 20;

// Moved out before the call, so a callback that starts a new request keeps the new callback, and
// the running one is not destroyed under itself.
void RunOnce(AdsManager::AdCallback& pending, bool success) {
    AdsManager::AdCallback callback = std::move(pending);
    // A moved-from `std::function` has an unspecified state, so it is emptied explicitly.
    pending = nullptr;
    if (callback) callback(success);
}

}  // namespace

AdsManager& AdsManager::Instance() {
    return Context::Current().Get<AdsManager>();
}

AdsManager::AdsManager() : ctx_(&Context::Current()) {}

AdsManager::~AdsManager() {
    // The receiver may outlive us within the Context's teardown; leave no handler pointing here.
    if (auto* controller = ctx_->Find<OrvaneSdkController>()) controller->UnsubscribeOwner(this);
}

void AdsManager::Init() {
    if (hasInit) return;
    hasInit = true;
    OrvaneSdkManager::Instance().AdInit();
}

// The ad type is ignored: every placement shares the bridge's one answer.
bool AdsManager::IsRewardVideoReady(VideoAdType) {
    return OrvaneSdkManager::Instance().IsVideoAdReady();
}

void AdsManager::ShowRewardVideo(VideoAdType, AdCallback callback) {
    currentVideoAdCallback = std::move(callback);
    OrvaneSdkManager& bridge = OrvaneSdkManager::Instance();
    if (!bridge.IsVideoAdReady()) {
        bridge.LoadVideoAd();
        return;
    }
    Event<bool>& event = OrvaneSdkController::VideoADCallBackEvent();
    // Dropping the earlier handler first keeps a repeated request from handling one result twice.
    event.UnsubscribeOwner(this);
    // Subscribed before the ad is shown, so a bridge that answers during the call is still heard.
    event.Subscribe([this](bool success) { SdkVideoAdCallBack(success); }, this);
    bridge.ShowVideoAd();
}

void AdsManager::SdkVideoAdCallBack(bool success) {
    spdlog::info("SdkVideoAdCallBack success:{}", success);
    // Must come before the callback: if that starts another video, unsubscribing afterwards would
    // remove the new request's handler.
    OrvaneSdkController::VideoADCallBackEvent().UnsubscribeOwner(this);
    RunOnce(currentVideoAdCallback, success);
}

void AdsManager::ShowInterstitialAd() {
    OrvaneSdkManager& bridge = OrvaneSdkManager::Instance();
    if (bridge.IsInterstitialAdReady())
        bridge.ShowInterstitialAd();
    else
        bridge.LoadInterstitialAd();
}

bool AdsManager::IsRewardInterstitialAdReady() {
    OrvaneSdkManager& bridge = OrvaneSdkManager::Instance();
    if (!bridge.IsRewardInterstitialAdReady()) bridge.LoadRewardInterstitialAd();
    // Asked again because the load may have completed within the call.
    return bridge.IsRewardInterstitialAdReady();
}

void AdsManager::ShowRewardInterstitialAd(AdCallback callback) {
    currentRewardInterstitialAdCallback = std::move(callback);
    OrvaneSdkManager& bridge = OrvaneSdkManager::Instance();
    if (!bridge.IsRewardInterstitialAdReady()) {
        bridge.LoadRewardInterstitialAd();
        return;
    }
    Event<bool>& event = OrvaneSdkController::RewardInterstitialADCallBackEvent();
    event.UnsubscribeOwner(this);
    event.Subscribe([this](bool success) { SdkRewardInterstitialAdCallBack(success); }, this);
    bridge.ShowRewardInterstitialAd();
}

void AdsManager::SdkRewardInterstitialAdCallBack(bool success) {
    spdlog::info("SdkRewardInterstitialAdCallBack success:{}", success);
    OrvaneSdkController::RewardInterstitialADCallBackEvent().UnsubscribeOwner(this);
    RunOnce(currentRewardInterstitialAdCallback, success);
}

void AdsManager::ShowBanner() {
    OrvaneSdkManager::Instance().ShowBanner();
}

void AdsManager::HideBanner() {
    OrvaneSdkManager::Instance().HideBanner();
}

int AdsManager::GetRewardCoin() {
    // Each call counts as a reward, so call it once per payout, not to look up the amount.
    RewardTimes += 1;
    return kRewardVideoCoins;
}

}  // namespace tf
