#pragma once
#include <string>

namespace tf {

// Keys the game reacts to. Escape and the Android back key are both Back.
enum class Key { Back, Left, Right, Up, Down, Space, Enter, Fullscreen, Tab, Count };

// "back", "left", ... ; false for unknown names.
bool KeyFromName(const std::string& name, Key& out);
const char* KeyName(Key k);

}  // namespace tf
