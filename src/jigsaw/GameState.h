#pragma once
#include <string>

#include "profile/StoredValue.h"

namespace tf::jigsaw {

// The jigsaw scenes' selection, shared by the world list, the level list and the game.
class GameState {
  public:
    int chosenWorld = 1;
    int chosenLevel = 1;
    bool canPlay = true;
    StoredValue<int> hint{"hint", 5};

    // The current Context's state.
    static GameState& Get();

    static std::string LevelDataKey(int world, int level);
    static std::string UnlockedKey(int world);
    static std::string NumMoveKey(int world, int level);
    static std::string GiftKey(int world, int level);

    // The stored highest playable level of a world (1 when absent).
    static int UnlockedLevel(int world);
    // The page (of 20) the level list opens on; a finished world stays on its last page.
    static int PageFor(int unlockedLevel);
    enum class ButtonLook { Passed, Current, Locked };
    static ButtonLook LookFor(int level, int unlockedLevel);
};

}  // namespace tf::jigsaw
