/*
 * Tests how messages from the host, a method name and a text, become events. Receive picks the
 * event by the method name, logs the message and raises the event with true or false; its return
 * value tells whether the name was known. The fixture subscribes to the events of its own Context,
 * so a test that changes the Context leaves those listeners behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/OrvaneSdkController.h"
#include "services/ServicesTestSupport.h"

namespace tf::test {
namespace {

using ::testing::ElementsAre;

// Listens to all three host events, so a test sees which one a message reached and with what.
class SdkController : public ServicesTest {
  protected:
    // The base class, and the context with it, is built before this body runs, so the events can
    // be subscribed to here.
    SdkController() {
        OrvaneSdkController::VideoADCallBackEvent().Subscribe([this](bool v) {
            heard.push_back({"video", v});
        });
        OrvaneSdkController::RewardInterstitialADCallBackEvent().Subscribe([this](bool v) {
            heard.push_back({"rewardInterstitial", v});
        });
        OrvaneSdkController::GoogleLoginEvent().Subscribe([this](bool v) { heard.push_back({"login", v}); });
    }
    // The default comparison lets a test compare the whole list at once, which also catches extra
    // events.
    struct Heard {
        std::string event;
        bool value;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
};

TEST_F(SdkController, EachHostMethodRaisesOnlyItsOwnEvent) {
    const std::vector<std::pair<std::string, std::string>> routes = {
        {"OnVideoADCallBack", "video"},
        {"OnRewardInterstitialADCallBack", "rewardInterstitial"},
        {"OnGoogleLogin", "login"},
    };
    for (const auto& [method, event] : routes) {
        heard.clear();
        EXPECT_TRUE(OrvaneSdkController::Receive(method, "1"));
        EXPECT_EQ(heard, (std::vector<Heard>{{event, true}})) << method;
    }
}

// The text is compared as it stands: spaces are not trimmed, and "11" or "-1" is not read as a
// number. A failure still raises the event, once, with false.
TEST_F(SdkController, OnlyTheTextOneIsSuccess) {
    for (const char* value : {"1", "0", "", "true", "True", " 1", "1 ", "11", "-1", "yes"}) {
        heard.clear();
        OrvaneSdkController::Receive("OnVideoADCallBack", value);
        ASSERT_EQ(heard.size(), 1u) << '"' << value << '"';
        EXPECT_EQ(heard[0].value, std::string(value) == "1") << '"' << value << '"';
    }
}

TEST_F(SdkController, HandlersLogTheirNameAndTheText) {
    test::CapturedLog log;
    OrvaneSdkController::Receive("OnVideoADCallBack", "1");
    OrvaneSdkController::Receive("OnRewardInterstitialADCallBack", "0");
    // An empty text is logged too, leaving the name and its colon.
    OrvaneSdkController::Receive("OnGoogleLogin", "");
    EXPECT_THAT(log.Lines(),
                ElementsAre("OnVideoADCallBack:1", "OnRewardInterstitialADCallBack:0", "OnGoogleLogin:"));
}

TEST_F(SdkController, UnknownMethodsAreLoggedAndIgnored) {
    test::CapturedLog log;
    // Names must match exactly, including case: the first differs from the real OnVideoADCallBack
    // only in its small "d". Each of the four leaves one log line.
    for (const char* method : {"OnVideoAdCallBack", "", "onGoogleLogin", "GetAllDataConfig"})
        EXPECT_FALSE(OrvaneSdkController::Receive(method, "1")) << method;
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[0], "OrvaneSdkController: unknown host method OnVideoAdCallBack:1");
}

TEST_F(SdkController, MessagesWithoutListenersAreHarmless) {
    ctx.reset();
    ctx = std::make_unique<Context>();
    // True means only that the method is known; nobody listens in the new context.
    EXPECT_TRUE(OrvaneSdkController::Receive("OnGoogleLogin", "1"));
    EXPECT_EQ(OrvaneSdkController::GoogleLoginEvent().Count(), 0u);
}

TEST_F(SdkController, EventsBelongToTheirContext) {
    // Moving keeps the first context and its listeners alive while the second becomes the current
    // one, so silence here cannot come from lost subscriptions.
    auto first = std::move(ctx);
    ctx = std::make_unique<Context>();
    OrvaneSdkController::Receive("OnVideoADCallBack", "1");
    EXPECT_TRUE(heard.empty());
    // Ends the second context before the first is put back, so they go in the reverse order of
    // their creation.
    ctx.reset();
    ctx = std::move(first);
}

}  // namespace
}  // namespace tf::test
