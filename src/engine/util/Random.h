#pragma once
#include <cstdint>

namespace tf {

// The project's own seeded generator (PCG32) with its own ranges, so a seed replays the same game
// whatever standard library the build uses: std:: distributions differ between implementations.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed) {
        state_ = 0;
        Next();
        state_ += seed;
        Next();
    }

    uint32_t Next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // Uniform integer in [minInclusive, maxExclusive); an empty range gives minInclusive.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        // Rejection keeps every value equally likely (no modulo bias).
        uint32_t limit = static_cast<uint32_t>(-span) % span;
        uint32_t r = Next();
        while (r < limit) r = Next();
        return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
    }

    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return minInclusive + (maxInclusive - minInclusive) * Unit();
    }

    // Uniform in [0, 1] on a 2^24 grid, exact in float.
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f); }

    uint64_t State() const { return state_; }

private:
    static constexpr uint64_t kIncrement = 1442695040888963407ULL;
    uint64_t state_ = 0;
};

}  // namespace tf
