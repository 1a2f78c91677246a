#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace tf::test {

// FNV-1a over a game's state text, as 16 hex digits: the pinned value of a seeded replay.
inline std::string StateHash(const std::string& state) {
    uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : state) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

}  // namespace tf::test
