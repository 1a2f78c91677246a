#pragma once
#include <string>

namespace tf::jigsaw {

// A short message over the active scene for `seconds`, then it fades away.
void ShowToast(const std::string& text, float seconds = 1.5f);

}  // namespace tf::jigsaw
