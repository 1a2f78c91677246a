#pragma once
#include <string>
#include <string_view>

#include "engine/util/Event.h"

namespace tf {

// Receives the host's result messages and turns them into events. Lives in the Context, so its
// events start empty in every test.
class OrvaneSdkController {
  public:
    static OrvaneSdkController& Instance();

    // A host message by method name. Unknown names are logged and ignored; returns whether the name
    // was known.
    static bool Receive(std::string_view method, std::string_view value);

    static Event<bool>& VideoADCallBackEvent() { return Instance().videoADCallBackEvent_; }
    static Event<bool>& RewardInterstitialADCallBackEvent() {
        return Instance().rewardInterstitialADCallBackEvent_;
    }
    static Event<bool>& GoogleLoginEvent() { return Instance().googleLoginEvent_; }

    void OnVideoADCallBack(std::string_view value);
    void OnRewardInterstitialADCallBack(std::string_view value);
    void OnGoogleLogin(std::string_view value);

    // Drops every handler `owner` put on the three events (managers leaving before the receiver).
    void UnsubscribeOwner(const void* owner);

  private:
    Event<bool> videoADCallBackEvent_;
    Event<bool> rewardInterstitialADCallBackEvent_;
    Event<bool> googleLoginEvent_;
};

}  // namespace tf
