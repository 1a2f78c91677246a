#pragma once
#include <functional>

#include "services/VideoAdType.h"

namespace tf {

class Context;

// The game's advertising facade over the bridge. At most one reward callback of each kind waits
// for a result; a new request replaces it.
class AdsManager {
  public:
    using AdCallback = std::function<void(bool success)>;

    static AdsManager& Instance();

    AdsManager();
    ~AdsManager();
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    void Init();
    bool IsRewardVideoReady(VideoAdType gameAdType);
    // Without a ready video this only asks the host to load one; `callback` then waits for a result.
    void ShowRewardVideo(VideoAdType videoAdType, AdCallback callback);
    void ShowInterstitialAd();
    // Asks the host to load one when none is ready, then asks again.
    bool IsRewardInterstitialAdReady();
    void ShowRewardInterstitialAd(AdCallback callback);
    void ShowBanner();
    void HideBanner();
    // The coins a watched reward video pays.
    int GetRewardCoin();

    void SdkVideoAdCallBack(bool success);
    void SdkRewardInterstitialAdCallBack(bool success);

    bool hasInit = false;
    int RewardTimes = 0;

  private:
    Context* ctx_;
    AdCallback currentVideoAdCallback;
    AdCallback currentRewardInterstitialAdCallback;
};

}  // namespace tf
