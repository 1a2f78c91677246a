#pragma once
#include <memory>
#include <string>

#include "services/StubHost.h"

namespace tf {

// The bridge to the native host. This class is the host-less stub: it answers with fixed values and
// records what was asked. A native host overrides every operation and is installed in its place.
class OrvaneSdkManager {
  public:
    // Every feature on, channel GOOGLE; the exact text a host-less run reads as its configuration.
    static constexpr const char* kDefaultDataConfig =
        "{ \"leadboard\":true,\"rate\":true,\"share\":true,\"moregames\":true,\"channel\":\"GOOGLE\"}";

    // The current Context's bridge; the stub unless another was installed.
    static OrvaneSdkManager& Instance();
    // Replaces the current Context's bridge (a native host, or a test double).
    static void Install(std::unique_ptr<OrvaneSdkManager> bridge);

    OrvaneSdkManager() = default;
    OrvaneSdkManager(const OrvaneSdkManager&) = delete;
    OrvaneSdkManager& operator=(const OrvaneSdkManager&) = delete;
    virtual ~OrvaneSdkManager() = default;

    virtual std::string GetDataConfig(const std::string& key);
    virtual std::string GetAllDataConfig();
    virtual void AdInit();
    virtual bool IsVideoAdReady();
    virtual void LoadVideoAd();
    virtual void ShowVideoAd();
    virtual bool IsInterstitialAdReady();
    virtual void LoadInterstitialAd();
    virtual void ShowInterstitialAd();
    virtual bool IsRewardInterstitialAdReady();
    virtual void LoadRewardInterstitialAd();
    virtual void ShowRewardInterstitialAd();
    virtual void ShowBanner();
    virtual void HideBanner();
    virtual void LoginGoogle(bool isSilent);
    virtual bool IsGoogleSignedIn();
    virtual void ShowAllLeaderboardsUI();
    virtual void PostScoreToLeaderboard(const std::string& leaderboardID, int score);
    virtual void UnlockAchievement(const std::string& id);

    // The stub's switches and call log; unused by a native bridge.
    StubHost& Stub() { return stub_; }

  private:
    StubHost stub_;
};

}  // namespace tf
