#pragma once
#include <functional>

namespace tf {

// What the coin popups and the revive offer ask of the games. Each game fills its part when it is
// registered; an unset hook is logged and skipped.
struct ProgressHooks {
    // The revive restores: the previous-move snapshot of the square and hex boards, the star-pop
    // revive, the falling-block continue.
    std::function<void()> squareGridRevive;
    std::function<void()> hexRevive;
    std::function<void()> popRevive;
    std::function<void()> fallingContinue;
    // Sets or clears the star-pop game's pause flag; does nothing when no star-pop game exists.
    std::function<void(bool paused)> popPause;

    static ProgressHooks& Get();
    // Runs `hook` when set; otherwise logs that `what` is not available yet.
    static void Call(const std::function<void()>& hook, const char* what);
};

}  // namespace tf
