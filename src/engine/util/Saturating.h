#pragma once
#include <algorithm>
#include <limits>

namespace tf {

// Whole-number sums and products that stop at the ends of int instead of overflowing, for counts
// that may come from stored data.
constexpr int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int SaturatingMul(int a, int b) {
    long long product = static_cast<long long>(a) * b;
    return static_cast<int>(
        std::clamp<long long>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace tf
