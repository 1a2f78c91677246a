#pragma once

namespace tf {

// The star-pop click mode as a stored setting (one tap pops a group, or a first tap selects it):
// the slide pause's switch writes it; the star-pop board reads it.
struct SlideClickMode {
    static bool OneTap();
    static void SetOneTap(bool oneTap);
};

}  // namespace tf
