#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/StoreSnapshot.h"

namespace tf {

// The stored documents and counters the game must keep sound: saved games parse, the pop board and
// the jigsaw placements parse, the hint count is not negative, and best scores and achievement
// progress never drop between two readings.
class StoredChecks {
  public:
    // The problems found in `s`, one text each; `previous` counters are updated.
    std::vector<std::string> Check(const StoreSnapshot& s);
    int DocumentsParsed() const { return parsed_; }

  private:
    std::map<std::string, int> highWater_;
    int parsed_ = 0;
};

}  // namespace tf
