#include "profile/GuardedInt.h"

#include <spdlog/spdlog.h>

#include <bit>
#include <random>

namespace tf {

namespace {

uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Drawn from the operating system, never from the game's seeded source: a replay must not shift
// because a score was guarded, and the secret must differ between runs.
uint64_t ProcessSecret() {
    static const uint64_t secret = [] {
        std::random_device device;
        return (uint64_t{device()} << 32) ^ device();
    }();
    return secret;
}

uint32_t NextKey() {
    static uint64_t counter = 0;
    uint32_t key;
    do key = static_cast<uint32_t>(SplitMix(ProcessSecret() + ++counter));
    while (key == 0);
    return key;
}

uint32_t CheckWord(uint32_t plain, uint32_t key) {
    return std::rotl(plain, 13) ^ ~key ^ static_cast<uint32_t>(ProcessSecret() >> 32);
}

}  // namespace

void GuardedInt::Set(int value) {
    const uint32_t plain = static_cast<uint32_t>(value);
    key_ = NextKey();
    masked_ = plain ^ key_;
    check_ = CheckWord(plain, key_);
}

int GuardedInt::Get() const {
    const uint32_t plain = masked_ ^ key_;
    if (CheckWord(plain, key_) != check_) {
        spdlog::warn("DataLock: a guarded value was altered in memory; reading 0");
        return 0;
    }
    return static_cast<int>(plain);
}

}  // namespace tf
