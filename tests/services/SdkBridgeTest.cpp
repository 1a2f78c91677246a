/*
 * Tests the bridge to the host: the answers its stub gives by default, the record the stub keeps
 * of calls, and the replacement of the stub by another bridge. The bridge is reached through
 * OrvaneSdkManager::Instance(), which belongs to the current Context, so a new Context starts with
 * a clean stub.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/OrvaneSdkManager.h"
#include "services/ServicesTestSupport.h"

namespace tf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using SdkBridge = ServicesTest;

TEST_F(SdkBridge, StubConfigurationIsTheExactDefaultText) {
    const std::string config = OrvaneSdkManager::Instance().GetAllDataConfig();
    // Compares the raw text, so spacing, key order and the spelling "leadboard" all count.
    EXPECT_EQ(config,
              "{ \"leadboard\":true,\"rate\":true,\"share\":true,\"moregames\":true,\"channel\":\"GOOGLE\"}");

    const nlohmann::json parsed = nlohmann::json::parse(config);
    // Compares with a JSON boolean; the string "true" would not pass, and a missing key throws.
    for (const char* feature : {"leadboard", "rate", "share", "moregames"})
        EXPECT_EQ(parsed.at(feature), true) << feature;
    EXPECT_EQ(parsed.at("channel"), "GOOGLE");
}

TEST_F(SdkBridge, StubNeverHasAnythingReadyOrSignedIn) {
    OrvaneSdkManager& bridge = OrvaneSdkManager::Instance();
    EXPECT_FALSE(bridge.IsVideoAdReady());
    EXPECT_FALSE(bridge.IsInterstitialAdReady());
    EXPECT_FALSE(bridge.IsRewardInterstitialAdReady());
    EXPECT_FALSE(bridge.IsGoogleSignedIn());
    // A single lookup gives empty text even for "channel", although the full configuration text
    // names one.
    EXPECT_EQ(bridge.GetDataConfig("channel"), "");
    EXPECT_EQ(bridge.GetDataConfig(""), "");
}

// Turns on one switch at a time and asks all three questions, nine checks in all, so a question
// wired to the wrong switch fails.
TEST_F(SdkBridge, ReadinessSwitchesAnswerOnlyForTheirOwnKind) {
    struct Case {
        // A pointer to a member of the stub, so that the same loop can set whichever switch the
        // case names.
        bool StubHost::*flag;
        std::function<bool(OrvaneSdkManager&)> ask;
    };
    const std::vector<Case> cases = {
        {&StubHost::videoReady, [](OrvaneSdkManager& b) { return b.IsVideoAdReady(); }},
        {&StubHost::interstitialReady, [](OrvaneSdkManager& b) { return b.IsInterstitialAdReady(); }},
        {&StubHost::rewardInterstitialReady,
         [](OrvaneSdkManager& b) { return b.IsRewardInterstitialAdReady(); }},
    };
    OrvaneSdkManager& bridge = OrvaneSdkManager::Instance();
    for (size_t on = 0; on < cases.size(); ++on) {
        // Clears the switch set in the previous round; otherwise two kinds would be ready at once.
        stub() = StubHost{};
        stub().*cases[on].flag = true;
        for (size_t asked = 0; asked < cases.size(); ++asked)
            EXPECT_EQ(cases[asked].ask(bridge), asked == on) << "switch " << on << ", asked " << asked;
    }
}

TEST_F(SdkBridge, RecordsEveryCallWithItsArguments) {
    OrvaneSdkManager& bridge = OrvaneSdkManager::Instance();
    bridge.AdInit();
    bridge.LoginGoogle(true);
    bridge.PostScoreToLeaderboard("board_classic", 1234);
    bridge.ShowAllLeaderboardsUI();
    bridge.HideBanner();

    EXPECT_THAT(stub().Methods(), ElementsAre("AdInit", "LoginGoogle", "PostScoreToLeaderboard",
                                              "ShowAllLeaderboardsUI", "HideBanner"));
    // Arguments are kept as text, so the bool becomes "true" and the score 1234 becomes "1234".
    // The index follows the order of the calls, with AdInit at 0.
    EXPECT_THAT(stub().calls[1].args, ElementsAre("true"));
    EXPECT_THAT(stub().calls[2].args, ElementsAre("board_classic", "1234"));
    EXPECT_THAT(stub().calls[3].args, IsEmpty());
    EXPECT_EQ(stub().Count("PostScoreToLeaderboard"), 1);
    EXPECT_EQ(stub().Count("ShowVideoAd"), 0);
}

TEST_F(SdkBridge, StubLogsAchievementUnlocks) {
    test::CapturedLog log;
    OrvaneSdkManager::Instance().UnlockAchievement("ach_primary_classic");
    EXPECT_THAT(log.Lines(), ElementsAre("UnlockAchievement:ach_primary_classic"));
}

TEST_F(SdkBridge, EachContextHasItsOwnStub) {
    stub().videoReady = true;
    OrvaneSdkManager::Instance().AdInit();
    // Ends the old context before the new one is built; the assignment alone would build the
    // second while the first still lived.
    ctx.reset();
    ctx = std::make_unique<Context>();
    EXPECT_FALSE(OrvaneSdkManager::Instance().IsVideoAdReady());
    // The question just asked is the only entry, so the earlier AdInit did not carry over.
    EXPECT_THAT(stub().Methods(), ElementsAre("IsVideoAdReady"));
}

// Always ready, and counts shows through a pointer, because Install takes ownership of the bridge
// and the test keeps only its int. That int must live as long as shows can be requested.
class CountingBridge : public OrvaneSdkManager {
  public:
    explicit CountingBridge(int* shows) : shows_(shows) {}
    bool IsVideoAdReady() override { return true; }
    void ShowVideoAd() override { ++*shows_; }

  private:
    int* shows_;
};

TEST_F(SdkBridge, InstalledBridgeReplacesTheStub) {
    int shows = 0;
    OrvaneSdkManager::Install(std::make_unique<CountingBridge>(&shows));
    OrvaneSdkManager& bridge = OrvaneSdkManager::Instance();
    EXPECT_TRUE(bridge.IsVideoAdReady());
    bridge.ShowVideoAd();
    EXPECT_EQ(shows, 1);

    // Installing null leaves the present bridge in place; the addresses are compared to prove that
    // it is the same object.
    OrvaneSdkManager::Install(nullptr);
    EXPECT_EQ(&OrvaneSdkManager::Instance(), &bridge);
}

}  // namespace
}  // namespace tf::test
