#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace tf {

// Per-frame CPU times of update and render, for the driver's "stats" and the benchmarks.
class FrameStats {
  public:
    void AddUpdate(double ms) {
        Push(update_, ms);
        ++frames_;
    }
    void AddRender(double ms) { Push(render_, ms); }
    void SetFirstFrame(double ms) { firstFrameMs_ = ms; }
    uint64_t Frames() const { return frames_; }
    // Forgets the frames so far (a script measures one scene at a time); the first frame stays.
    void Reset() {
        update_.clear();
        render_.clear();
        frames_ = 0;
    }
    nlohmann::json ToJson() const;

  private:
    static void Push(std::vector<float>& v, double ms);
    static nlohmann::json Summary(std::vector<float> v);
    std::vector<float> update_, render_;
    uint64_t frames_ = 0;
    double firstFrameMs_ = -1;
};

}  // namespace tf
