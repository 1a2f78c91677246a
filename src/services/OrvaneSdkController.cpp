/*
 * Turns the host's text messages into success-or-failure events. `Receive` picks a handler by
 * method name, and the handler logs the raw value and raises its event with the parsed result.
 * Managers subscribe with themselves as owner and must leave before they are destroyed.
 */
#include "services/OrvaneSdkController.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"

namespace tf {
namespace {

// The host answers "1" for success; any other text, empty included, is a failure.
bool IsSuccess(std::string_view value) {
    return value == "1";
}

}  // namespace

OrvaneSdkController& OrvaneSdkController::Instance() {
    return Context::Current().Get<OrvaneSdkController>();
}

bool OrvaneSdkController::Receive(std::string_view method, std::string_view value) {
    OrvaneSdkController& controller = Instance();
    // Names are compared exactly, case included, so they must match what the host sends.
    if (method == "OnVideoADCallBack") {
        controller.OnVideoADCallBack(value);
    } else if (method == "OnRewardInterstitialADCallBack") {
        controller.OnRewardInterstitialADCallBack(value);
    } else if (method == "OnGoogleLogin") {
        controller.OnGoogleLogin(value);
    } else {
        spdlog::warn("OrvaneSdkController: unknown host method {}:{}", method, value);
        return false;
    }
    // Reports that the name was known, not that the operation succeeded: "OnVideoADCallBack" with
    // "0" raises false yet returns true here.
    return true;
}

void OrvaneSdkController::OnVideoADCallBack(std::string_view value) {
    spdlog::info("OnVideoADCallBack:{}", value);
    videoADCallBackEvent_.Raise(IsSuccess(value));
}

void OrvaneSdkController::OnRewardInterstitialADCallBack(std::string_view value) {
    spdlog::info("OnRewardInterstitialADCallBack:{}", value);
    rewardInterstitialADCallBackEvent_.Raise(IsSuccess(value));
}

void OrvaneSdkController::OnGoogleLogin(std::string_view value) {
    spdlog::info("OnGoogleLogin:{}", value);
    googleLoginEvent_.Raise(IsSuccess(value));
}

// Needs the same pointer that was given as owner when subscribing.
void OrvaneSdkController::UnsubscribeOwner(const void* owner) {
    videoADCallBackEvent_.UnsubscribeOwner(owner);
    rewardInterstitialADCallBackEvent_.UnsubscribeOwner(owner);
    googleLoginEvent_.UnsubscribeOwner(owner);
}

}  // namespace tf
