/*
 * Keeps recent frame times and reduces them to count, median, 99th percentile and maximum.
 */
#include "app/FrameStats.h"

#include <algorithm>

namespace tf {

void FrameStats::Push(std::vector<float>& v, double ms) {
    // A long run keeps a bounded window of recent frames.
    if (v.size() >= 200000) v.erase(v.begin(), v.begin() + 100000);
    v.push_back(static_cast<float>(ms));
}

nlohmann::json FrameStats::Summary(std::vector<float> v) {
    if (v.empty()) return {{"count", 0}, {"median", 0}, {"p99", 0}, {"max", 0}};
    std::sort(v.begin(), v.end());
    // Picks the nearest sample without interpolating: for 4 samples the median index is 0.5 * 3 +
    // 0.5 = 2, the upper middle one. The min keeps the index inside the vector.
    auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5))]; };
    return {{"count", v.size()}, {"median", at(0.5)}, {"p99", at(0.99)}, {"max", v.back()}};
}

nlohmann::json FrameStats::ToJson() const {
    nlohmann::json j;
    j["frames"] = frames_;
    j["updateMs"] = Summary(update_);
    j["renderMs"] = Summary(render_);
    if (firstFrameMs_ >= 0) j["firstFrameMs"] = firstFrameMs_;
    return j;
}

}  // namespace tf
