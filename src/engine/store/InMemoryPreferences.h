#pragma once
#include "engine/store/Preferences.h"

namespace tf {

// Preferences that live only as long as the object: Commit just forgets what was pending.
class InMemoryPreferences : public Preferences {
  public:
    InMemoryPreferences() = default;
    bool Commit() override;
    // Nothing ever refuses a write here.
    bool IsPersisting() const override { return true; }
};

}  // namespace tf
