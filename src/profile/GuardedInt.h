#pragma once
#include <cstdint>

namespace tf {

// An int that never sits in memory as its plain bytes, so a memory scan for a known score or coin
// balance finds nothing to edit. Each value is masked with its own key derived from a per-process
// secret; a check word detects a masked word that was changed behind our back.
class GuardedInt {
  public:
    GuardedInt() { Set(0); }
    explicit GuardedInt(int value) { Set(value); }

    void Set(int value);
    // The value last set, or 0 (with a log line) when the stored words no longer agree.
    int Get() const;

  private:
    uint32_t key_ = 0;
    uint32_t masked_ = 0;
    uint32_t check_ = 0;
};

}  // namespace tf
