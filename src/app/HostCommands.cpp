/*
 * Lets a command script play the part of the host, by setting and reading the stub held by
 * OrvaneSdkManager and by passing messages to OrvaneSdkController.
 */
#include "app/HostCommands.h"

#include "app/Driver.h"
#include "services/OrvaneSdkController.h"
#include "services/OrvaneSdkManager.h"

namespace tf {

void RegisterHostCommands(Driver& driver) {
    using Json = Driver::Json;
    driver.Register("host.ready", [](const Json& r) -> Json {
        auto& stub = OrvaneSdkManager::Instance().Stub();
        // A flag left out counts as false, so the command replaces all three: {"video":true} also
        // turns the other two off.
        stub.videoReady = r.value("video", false);
        stub.interstitialReady = r.value("interstitial", false);
        stub.rewardInterstitialReady = r.value("rewardInterstitial", false);
        return {{"video", stub.videoReady},
                {"interstitial", stub.interstitialReady},
                {"rewardInterstitial", stub.rewardInterstitialReady}};
    });
    driver.Register("host", [](const Json& r) -> Json {
        std::string method = r.value("method", "");
        // A missing or non-string arg is delivered as an empty string.
        std::string arg = r.contains("arg") && r["arg"].is_string() ? r["arg"].get<std::string>() : "";
        if (!OrvaneSdkController::Receive(method, arg)) return ErrorAnswer("unknown host method '" + method + "'");
        return {{"method", method}, {"arg", arg}};
    });
    driver.Register("host.calls", [](const Json&) -> Json {
        Json calls = Json::array();
        // Reading does not clear the list, so a later call repeats the same names.
        for (auto& c : OrvaneSdkManager::Instance().Stub().calls) calls.push_back(c.method);
        return {{"calls", calls}};
    });
}

}  // namespace tf
