#pragma once
#include <string>

namespace tf {

enum class Ease {
    OutExpo,  // the default: start + (end - start) * (1 - 2^(-10 t)), exactly the end value at t = 1
    Linear,
    InExpo,
    InOutExpo,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
};

// Eased progress for t in [0, 1]; every ease gives exactly 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);
// "Linear", "OutBack", ... (unknown names give OutExpo).
Ease EaseFromName(const std::string& name);

}  // namespace tf
