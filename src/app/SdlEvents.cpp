/*
 * Translates SDL events into queued pointer, wheel and key input and into focus and pause notices
 * on the Context. Mouse positions arrive in window points and touches as fractions of the window;
 * both become pixels and then canvas coordinates. Two flags record whether the mouse or a finger
 * holds the single pointer, so the one that presses first keeps the other out. Handle() also
 * returns true for events it drops on purpose, and SetWindowSize() must have run for mouse
 * positions to be right on HiDPI screens.
 */
#include "app/SdlEvents.h"

#include "engine/Context.h"

namespace tf {

void SdlEvents::SetWindowSize(int pointsW, int pointsH, int pixelsW, int pixelsH) {
    // Pixels per point: a window 720 points wide with 1440 pixels gives 2. A size of zero or less
    // falls back to 1 and avoids dividing by zero.
    pointScaleX_ = pointsW > 0 ? static_cast<float>(pixelsW) / pointsW : 1;
    pointScaleY_ = pointsH > 0 ? static_cast<float>(pixelsH) / pointsH : 1;
}

void SdlEvents::Pointer(int action, float px, float py) {
    Vec2 canvas = ctx_.canvas.ScreenToCanvas({px, py});
    ctx_.input.QueuePointer(static_cast<InputSystem::PointerAction>(action), canvas);
}

namespace {
bool MapKey(SDL_Keycode k, Key& out) {
    switch (k) {
        case SDLK_ESCAPE:
        // The Back key of Android devices acts like Escape.
        case SDLK_AC_BACK: out = Key::Back; return true;
        case SDLK_LEFT: out = Key::Left; return true;
        case SDLK_RIGHT: out = Key::Right; return true;
        case SDLK_UP: out = Key::Up; return true;
        case SDLK_DOWN: out = Key::Down; return true;
        case SDLK_SPACE: out = Key::Space; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out = Key::Enter; return true;
        case SDLK_TAB: out = Key::Tab; return true;
        default: return false;
    }
}
}  // namespace

bool SdlEvents::Handle(const SDL_Event& e) {
    using A = InputSystem::PointerAction;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL marks the mouse events it makes from touches with SDL_TOUCH_MOUSEID; taking them
            // too would turn one touch into two presses.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            if (fingerDown_) return true;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            Pointer(static_cast<int>(mouseDown_ ? A::Down : A::Up), e.button.x * pointScaleX_, e.button.y * pointScaleY_);
            return true;
        case SDL_MOUSEMOTION:
            // Motion counts only as a drag; hovering without the button held queues nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            Pointer(static_cast<int>(A::Move), e.motion.x * pointScaleX_, e.motion.y * pointScaleY_);
            return true;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            // The wheel position is taken from the mouse state, which is in window points and
            // needs the same scaling as a click.
            SDL_GetMouseState(&mx, &my);
            // A notch away from the player shows earlier rows.
            float steps = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? e.wheel.y : -e.wheel.y);
            // A notch away from the player is y = 1 and gives steps = -1. A flipped wheel reports
            // that notch as y = -1, which is used as it is and also gives -1.
            ctx_.input.QueueWheel(ctx_.canvas.ScreenToCanvas({mx * pointScaleX_, my * pointScaleY_}), steps);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch coordinates are 0..1 of the window.
            float px = e.tfinger.x * ctx_.canvas.pixelWidth;
            float py = e.tfinger.y * ctx_.canvas.pixelHeight;
            if (e.type == SDL_FINGERDOWN) {
                if (fingerDown_ || mouseDown_) return true;  // one pointer at a time
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                Pointer(static_cast<int>(A::Down), px, py);
            } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
                // Only the finger that pressed can move or release the pointer; events of other
                // fingers are taken but do nothing. Once it lifts, the next finger down or mouse
                // press can have the pointer.
                if (e.type == SDL_FINGERUP) fingerDown_ = false;
                Pointer(static_cast<int>(e.type == SDL_FINGERUP ? A::Up : A::Move), px, py);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
                // Key repeat is skipped, so holding F11 asks for one toggle. The flag is only
                // raised here; resetting it is left to whoever reads it.
                if (!e.key.repeat) fullscreenToggleRequested = true;
                return true;
            }
            Key k;
            if (!MapKey(e.key.keysym.sym, k)) return false;
            // The repeat is reported as handled but not queued, so a held key gives one press and
            // one release.
            if (e.type == SDL_KEYDOWN && e.key.repeat) return true;
            ctx_.input.QueueKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ctx_.RaiseFocus(false);
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                ctx_.RaiseFocus(true);
                return true;
            }
            return false;
        // Going to the background pauses and coming back resumes, separately from focus, which a
        // window can lose while still visible.
        case SDL_APP_WILLENTERBACKGROUND:
            ctx_.RaisePause(true);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            ctx_.RaisePause(false);
            return true;
        default: return false;
    }
}

}  // namespace tf
