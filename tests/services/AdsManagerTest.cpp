/*
 * Tests the ad facade against a stub host that records its calls and whose readiness the test
 * switches. A request asks the host whether an ad is ready, then shows it or starts loading one;
 * the callback runs only when the host's result comes in through OrvaneSdkController. Rewarded
 * videos and rewarded interstitials each keep one pending callback, and a newer request of the
 * same kind replaces it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/AdsManager.h"
#include "services/OrvaneSdkController.h"
#include "services/ServicesTestSupport.h"

namespace tf::test {
namespace {

using ::testing::ElementsAre;

// Callbacks write what they received under their own name, in order.
class Ads : public ServicesTest {
  protected:
    // The name is copied into the callback, so it outlives this call. A success for "revive" is
    // written as "revive:true".
    AdsManager::AdCallback Callback(std::string name) {
        return [this, name](bool success) { results.push_back(name + (success ? ":true" : ":false")); };
    }
    AdsManager& ads() { return AdsManager::Instance(); }
    std::vector<std::string> results;
};

TEST_F(Ads, StubHasNoVideoAndNeverCallsBack) {
    EXPECT_FALSE(ads().IsRewardVideoReady(VideoAdType::ContinueLevel));
    ads().ShowRewardVideo(VideoAdType::ContinueLevel, Callback("revive"));
    // The first question comes from the readiness check, which loads nothing; the second comes
    // from the show request, which then loads because no video is ready.
    EXPECT_THAT(stub().Methods(), ElementsAre("IsVideoAdReady", "IsVideoAdReady", "LoadVideoAd"));

    // Nothing listens for a result when no video was shown, so even a stray one pays nothing.
    OrvaneSdkController::Receive("OnVideoADCallBack", "1");
    // Gives a result put off to a later frame the chance to turn up.
    Frames(3);
    EXPECT_TRUE(results.empty());
}

TEST_F(Ads, ReadyVideoShowsAndPaysOnTheHostResult) {
    stub().videoReady = true;
    ads().ShowRewardVideo(VideoAdType::DoubleCoins, Callback("double"));
    EXPECT_THAT(stub().Methods(), ElementsAre("IsVideoAdReady", "ShowVideoAd"));
    EXPECT_TRUE(results.empty()) << "showing alone must not pay";

    OrvaneSdkController::Receive("OnVideoADCallBack", "1");
    EXPECT_THAT(results, ElementsAre("double:true"));

    // The first result already ended the subscription, so this repeat finds no listener.
    OrvaneSdkController::Receive("OnVideoADCallBack", "1");
    EXPECT_THAT(results, ElementsAre("double:true")) << "a result is paid once";
    EXPECT_EQ(OrvaneSdkController::VideoADCallBackEvent().Count(), 0u);
}

// Everything but the exact text "1" reports false, and the callback still runs, so the caller
// always learns that the request is over.
TEST_F(Ads, AnyResultButOneIsAFailure) {
    stub().videoReady = true;
    for (const char* value : {"0", "", "true", "ok", "2"}) {
        results.clear();
        ads().ShowRewardVideo(VideoAdType::RewardCoin, Callback("coins"));
        OrvaneSdkController::Receive("OnVideoADCallBack", value);
        EXPECT_THAT(results, ElementsAre("coins:false")) << '"' << value << '"';
    }
}

// Both requests reach the host, but there is one listener and one callback. The first callback is
// dropped silently; it does not even get a false.
TEST_F(Ads, SecondRequestReplacesTheFirstAndIsCalledOnce) {
    stub().videoReady = true;
    ads().ShowRewardVideo(VideoAdType::RewardCoin, Callback("first"));
    ads().ShowRewardVideo(VideoAdType::ContinueLevel, Callback("second"));
    EXPECT_EQ(OrvaneSdkController::VideoADCallBackEvent().Count(), 1u);
    EXPECT_EQ(stub().Count("ShowVideoAd"), 2);

    OrvaneSdkController::Receive("OnVideoADCallBack", "1");
    EXPECT_THAT(results, ElementsAre("second:true"));
}

// The first show leaves its listener in place, and the second request swaps only the callback
// while it loads. The earlier video's result therefore goes to "waiting".
TEST_F(Ads, ReplacementWhileLoadingStillReceivesAnEarlierShowsResult) {
    stub().videoReady = true;
    ads().ShowRewardVideo(VideoAdType::RewardCoin, Callback("shown"));
    stub().videoReady = false;
    ads().ShowRewardVideo(VideoAdType::DoubleCoins, Callback("waiting"));
    EXPECT_EQ(stub().Count("LoadVideoAd"), 1);

    OrvaneSdkController::Receive("OnVideoADCallBack", "1");
    EXPECT_THAT(results, ElementsAre("waiting:true"));
}

// The finished request has to let go of its callback before running it. If it cleared up
// afterwards, it would wipe out the request made inside, and the second result would reach nobody.
TEST_F(Ads, CallbackMayStartTheNextRequest) {
    stub().videoReady = true;
    ads().ShowRewardVideo(VideoAdType::RewardCoin, [this](bool success) {
        results.push_back(success ? "first:true" : "first:false");
        ads().ShowRewardVideo(VideoAdType::RewardCoin, Callback("next"));
    });
    OrvaneSdkController::Receive("OnVideoADCallBack", "1");
    OrvaneSdkController::Receive("OnVideoADCallBack", "0");
    EXPECT_THAT(results, ElementsAre("first:true", "next:false"));
}

TEST_F(Ads, ResultIsLogged) {
    stub().videoReady = true;
    stub().rewardInterstitialReady = true;
    ads().ShowRewardVideo(VideoAdType::RewardCoin, Callback("coins"));
    ads().ShowRewardInterstitialAd(Callback("interstitial"));
    // Capturing starts after the two requests, so the lines are those of the results alone: for
    // each result first the controller's line, then the facade's.
    test::CapturedLog log;
    OrvaneSdkController::Receive("OnVideoADCallBack", "1");
    OrvaneSdkController::Receive("OnRewardInterstitialADCallBack", "0");
    EXPECT_THAT(log.Lines(), ElementsAre("OnVideoADCallBack:1", "SdkVideoAdCallBack success:true",
                                         "OnRewardInterstitialADCallBack:0",
                                         "SdkRewardInterstitialAdCallBack success:false"));
}

TEST_F(Ads, InitAsksTheHostOnlyOnce) {
    EXPECT_FALSE(ads().hasInit);
    ads().Init();
    ads().Init();
    EXPECT_TRUE(ads().hasInit);
    EXPECT_EQ(stub().Count("AdInit"), 1);
}

TEST_F(Ads, InterstitialShowsWhenReadyOtherwiseLoads) {
    ads().ShowInterstitialAd();
    EXPECT_THAT(stub().Methods(), ElementsAre("IsInterstitialAdReady", "LoadInterstitialAd"));

    // A fresh stub clears the call record and the switches together, so readiness has to be set
    // after this line.
    stub() = StubHost{};
    stub().interstitialReady = true;
    ads().ShowInterstitialAd();
    EXPECT_THAT(stub().Methods(), ElementsAre("IsInterstitialAdReady", "ShowInterstitialAd"));
}

// The host is asked twice whatever its first answer; a load goes in between only when that answer
// was no. The check for rewarded videos, in contrast, does not start a load.
TEST_F(Ads, RewardInterstitialReadinessLoadsThenAsksAgain) {
    EXPECT_FALSE(ads().IsRewardInterstitialAdReady());
    EXPECT_THAT(stub().Methods(), ElementsAre("IsRewardInterstitialAdReady", "LoadRewardInterstitialAd",
                                              "IsRewardInterstitialAdReady"));

    stub() = StubHost{};
    stub().rewardInterstitialReady = true;
    EXPECT_TRUE(ads().IsRewardInterstitialAdReady());
    EXPECT_THAT(stub().Methods(), ElementsAre("IsRewardInterstitialAdReady", "IsRewardInterstitialAdReady"));
}

// The two kinds of ad do not disturb each other. Of the two interstitial requests only the later
// one hears the result, and the pending video request stays untouched until its own event.
TEST_F(Ads, RewardInterstitialFlowUsesItsOwnEvent) {
    ads().ShowRewardInterstitialAd(Callback("unready"));
    EXPECT_THAT(stub().Methods(), ElementsAre("IsRewardInterstitialAdReady", "LoadRewardInterstitialAd"));

    stub() = StubHost{};
    stub().rewardInterstitialReady = true;
    stub().videoReady = true;
    ads().ShowRewardInterstitialAd(Callback("first"));
    ads().ShowRewardInterstitialAd(Callback("interstitial"));
    ads().ShowRewardVideo(VideoAdType::RewardCoin, Callback("video"));
    EXPECT_EQ(stub().Count("ShowRewardInterstitialAd"), 2);
    EXPECT_EQ(OrvaneSdkController::RewardInterstitialADCallBackEvent().Count(), 1u);

    OrvaneSdkController::Receive("OnRewardInterstitialADCallBack", "1");
    EXPECT_THAT(results, ElementsAre("interstitial:true"));
    OrvaneSdkController::Receive("OnVideoADCallBack", "0");
    EXPECT_THAT(results, ElementsAre("interstitial:true", "video:false"));
    // The interstitial request is already settled, so a repeated result adds nothing to the two
    // entries.
    OrvaneSdkController::Receive("OnRewardInterstitialADCallBack", "1");
    EXPECT_EQ(results.size(), 2u);
}

// Banner calls are passed on without asking about readiness first.
TEST_F(Ads, BannerIsForwarded) {
    ads().ShowBanner();
    ads().HideBanner();
    EXPECT_THAT(stub().Methods(), ElementsAre("ShowBanner", "HideBanner"));
}

// The call hands back the amount and raises RewardTimes by one each time.
TEST_F(Ads, EachRewardCoinPaysTwentyAndIsCounted) {
    EXPECT_EQ(ads().RewardTimes, 0);
    EXPECT_EQ(ads().GetRewardCoin(), 20);
    EXPECT_EQ(ads().GetRewardCoin(), 20);
    EXPECT_EQ(ads().RewardTimes, 2);
}

TEST_F(Ads, ResultAfterTheFacadeIsGoneReachesNobody) {
    stub().videoReady = true;
    OrvaneSdkController::Instance();
    ads().ShowRewardVideo(VideoAdType::RewardCoin, Callback("gone"));
    // Destroying the facade must also end its subscription; a listener left behind would run on an
    // object that no longer exists.
    ctx->Remove<AdsManager>();
    EXPECT_EQ(OrvaneSdkController::VideoADCallBackEvent().Count(), 0u);
    OrvaneSdkController::Receive("OnVideoADCallBack", "1");
    EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace tf::test
