#pragma once
#include <algorithm>
#include <cstdint>

namespace tf {

// Game time. Advanced once per frame at the root (Context::Tick); nothing reads a system clock.
struct Clock {
    double timeScale = 1.0;     // multiplies scaled waits, tweens and per-frame deltas; 0 freezes them
    double maxDelta = 0.1;      // a stall (dragged window, suspended laptop) never advances more than this
    uint64_t frame = 0;         // number of the frame being run; 0 before the first
    float deltaTime = 0;        // scaled
    float unscaledDeltaTime = 0;
    double time = 0;            // scaled, since start
    double unscaledTime = 0;

    void BeginFrame(double realDelta) {
        ++frame;
        double d = std::clamp(realDelta, 0.0, maxDelta);
        unscaledDeltaTime = static_cast<float>(d);
        deltaTime = static_cast<float>(d * timeScale);
        time += d * timeScale;
        unscaledTime += d;
    }
};

}  // namespace tf
