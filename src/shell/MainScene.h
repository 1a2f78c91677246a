#pragma once
#include "engine/scene/SceneManager.h"

namespace tf {

// The main scene, built over a few frames while the loading screen shows: the back-key table, the
// game controller, the keeper, and the interface canvas with the screen stack and the coin display.
// The mode list is made during the load, so it opens at once.
SceneDefinition MainSceneDefinition();

}  // namespace tf
