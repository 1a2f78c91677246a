/*
 * Holds the fixed table of ten levels, built on first use and shared by reference; thresholds rise
 * from row to row while fall intervals shrink.
 */
#include "falling/LevelData.h"

namespace tf {

const std::vector<LevelData::Model>& LevelData::LevelDatas() {
    static const std::vector<Model> table = {
        {1, 0, 0.9f, 0},      {2, 1000, 0.65f, 1},    {3, 3000, 0.55f, 2},  {4, 8000, 0.5f, 3},
        {5, 15000, 0.47f, 4}, {6, 25000, 0.45f, 5},   {7, 35000, 0.43f, 6}, {8, 50000, 0.4f, 7},
        {9, 70000, 0.38f, 8}, {10, 100000, 0.35f, 9},
    };
    return table;
}

}  // namespace tf
