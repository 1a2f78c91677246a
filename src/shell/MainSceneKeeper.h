#pragma once
#include "engine/scene/Node.h"

namespace tf {

// Keeps the main scene: signs in to the leaderboards when created, opens the mode list and starts
// the music, pauses the falling-block game while the application has no focus, and stores the game
// when focus goes or the application quits.
class MainSceneKeeper : public Component {
  public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnApplicationFocus(bool hasFocus);
};

}  // namespace tf
