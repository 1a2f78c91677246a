#pragma once
#include <string>
#include <unordered_map>

#include "profile/GuardedInt.h"

namespace tf {

// Live scores and coin counters keyed by name, held guarded so a memory editor cannot find them.
// Memory only: owners reload the values from the preferences on every read.
class DataLock {
  public:
    static DataLock& Instance();

    void setData(const std::string& name, int value);
    // The value last set under `name`, or 0 for a name never set.
    int getData(const std::string& name) const;

  private:
    std::unordered_map<std::string, GuardedInt> values_;
};

}  // namespace tf
