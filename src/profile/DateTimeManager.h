#pragma once
#include "engine/scene/Component.h"

namespace tf {

class Context;

// Records the first and the last day the game was opened. Lives on the main scene; a second one
// removes itself, so the dates are updated once per run.
class DateTimeManager : public Component {
  public:
    static DateTimeManager* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateDateData();

    // Whole days from the previous opening to today; 0 on the first opening.
    int lastOpenedDays = 0;

  private:
    struct Registration {
        DateTimeManager* instance = nullptr;
    };
    Context* ctx_ = nullptr;
    bool duplicate_ = false;
};

}  // namespace tf
