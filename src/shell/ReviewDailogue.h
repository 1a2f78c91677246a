#pragma once
#include "engine/scene/Node.h"

namespace tf {

// Asks for a store review: yes opens the game's store page and records the review so the rating
// offers stop; next time just closes. A named window of the game controller (opened with
// SpawnUIScreen(kName, true)), closed through its window stack. Enter or Space answers yes; the back
// key closes it as next time does.
class ReviewDailogue : public Component {
  public:
    static constexpr const char* kName = "ReviewDailogue";
    static constexpr const char* kReviewedKey = "HasReviewedApp";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    ~ReviewDailogue() override;

    void OnYes();
    void OnNextTime();

  private:
    void Bind(const char* path, void (ReviewDailogue::*handler)());
    void StopKeys();
    static bool InputAllowed();
    void Close();
    bool keys_ = false;
};

}  // namespace tf
