/*
 * Turns linear progress into eased progress through closed-form curves, picked by an enum value
 * that can also be looked up by name. The only thing kept between calls is a name table built on
 * first use, so calls may come in any order.
 */
#include "engine/time/Ease.h"

#include <cmath>
#include <map>

namespace tf {

namespace {
constexpr float kPi = 3.14159265358979f;

// Four arcs of one parabola, shifted so that neighbours meet at 1. At t = 0.5 the second arc
// applies: t becomes about -0.0455, and 7.5625 * t * t + 0.75 gives about 0.766.
float Bounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float EaseValue(Ease ease, float t) {
    // The exponential formulas miss their ends (OutExpo would give 1 - 2^-10, about 0.999, at t =
    // 1), so both ends are pinned here. This also clamps input outside the range.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::Linear: return t;
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        // Dips below 0 before rising: about -0.088 at t = 0.5.
        case Ease::InBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return c3 * t * t * t - c1 * t * t;
        }
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        }
        case Ease::OutBounce: return Bounce(t);
        // A decaying swing around 1: it first reaches 1 at t = 0.075 and is about 1.35 at t =
        // 0.15.
        case Ease::OutElastic: {
            const float c4 = (2 * kPi) / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
    }
    return t;
}

// Matching is exact and case-sensitive, so "linear" gets the fallback too, without a warning.
Ease EaseFromName(const std::string& name) {
    static const std::map<std::string, Ease> names = {
        {"OutExpo", Ease::OutExpo},     {"Linear", Ease::Linear},         {"InExpo", Ease::InExpo},
        {"InOutExpo", Ease::InOutExpo}, {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine}, {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
        {"OutBounce", Ease::OutBounce}, {"OutElastic", Ease::OutElastic},
    };
    auto it = names.find(name);
    return it == names.end() ? Ease::OutExpo : it->second;
}

}  // namespace tf
