#pragma once
#include <SDL.h>

#include <cstdint>

namespace tf {

class Context;

// Turns SDL events into the engine's input: mouse and touch become one pointer (multi-touch off,
// and the synthetic mouse events SDL adds for touches are dropped, so a touch is one press).
class SdlEvents {
public:
    explicit SdlEvents(Context& ctx) : ctx_(ctx) {}
    // Window size in points and drawable size in pixels (they differ on HiDPI screens).
    void SetWindowSize(int pointsW, int pointsH, int pixelsW, int pixelsH);
    // Returns false for events it does not take.
    bool Handle(const SDL_Event& e);
    bool fullscreenToggleRequested = false;

private:
    void Pointer(int action, float pixelX, float pixelY);
    Context& ctx_;
    float pointScaleX_ = 1, pointScaleY_ = 1;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    bool mouseDown_ = false;
};

}  // namespace tf
