#pragma once
#include "engine/Context.h"

namespace tf {

// The one instance of a per-screen manager that other code reaches: the first one created in the
// current Context wins, and the slot empties when that one goes.
template <class T>
class SceneInstance {
  public:
    static T* Get() {
        if (!Context::HasCurrent()) return nullptr;
        Slot* slot = Context::Current().Find<Slot>();
        return slot ? slot->instance : nullptr;
    }
    static void Register(T* candidate) {
        if (!Context::HasCurrent()) return;
        Slot& slot = Context::Current().Get<Slot>();
        if (!slot.instance) slot.instance = candidate;
    }
    static void Unregister(T* leaving) {
        if (!Context::HasCurrent()) return;
        if (Slot* slot = Context::Current().Find<Slot>(); slot && slot->instance == leaving)
            slot->instance = nullptr;
    }

  private:
    struct Slot {
        T* instance = nullptr;
    };
};

}  // namespace tf
