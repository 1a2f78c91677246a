/*
 * Compile-time limits of the jigsaw mode; GameState divides 60 levels by 20 per page to get pages
 * 0 to 2.
 */
#pragma once
#include <array>

namespace tf::jigsaw {

struct Const {
    static constexpr std::array<const char*, 4> WORLD_NAME{"Beginner", "Advanced", "Master", "Expert"};
    static constexpr int MAX_WORLD = 4;
    static constexpr int MAX_LEVEL = 60;
    static constexpr int LEVELS_PER_PAGE = 20;
    static constexpr float SCALED_TILE = 0.5f;
    static constexpr int minHint = 1;
    static constexpr int maxHint = 2;
    static constexpr int HINT_PRICE = 10;
};

}  // namespace tf::jigsaw
