#pragma once
#include <vector>

namespace tf {

// The falling-block level table: score thresholds, fall interval and the coins each level pays.
class LevelData {
  public:
    struct Model {
        int level = 1;
        int score = 0;
        float downTime = 0.9f;
        int reward = 0;
        bool operator==(const Model&) const = default;
    };

    static const std::vector<Model>& LevelDatas();
    static const Model& First() { return LevelDatas().front(); }
};

}  // namespace tf
