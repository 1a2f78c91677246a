/*
 * Keeps the tap mode as an integer preference; any stored value other than 1 reads as two taps.
 */
#include "slide/SlideClickMode.h"

#include "engine/Context.h"

namespace tf {

namespace {
constexpr const char* kKey = "PopClickMode";
constexpr int kOneTap = 1, kTwoTaps = 0;
}  // namespace

bool SlideClickMode::OneTap() {
    return Context::Current().prefs().GetInt(kKey, kTwoTaps) == kOneTap;
}

void SlideClickMode::SetOneTap(bool oneTap) {
    Context::Current().prefs().SetInt(kKey, oneTap ? kOneTap : kTwoTaps);
}

}  // namespace tf
