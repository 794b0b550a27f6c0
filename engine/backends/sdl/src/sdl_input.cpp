/*
 * Turns SDL mouse and finger events into a single touch stream in drawable pixels. A press goes
 * through begin(), which claims the one active source. Moves and releases count only while they
 * match that source, and end() frees it for the next press. The overlay or the game gets the whole
 * gesture, as decided at the press.
 */
#include "engine/sdl_input.h"

namespace engine::sdl {

using Phase = engine::EventDispatcher::TouchPhase;

void FingerInput::setSizes(int windowW, int windowH, int drawableW, int drawableH) {
    // A zero or negative size leaves the earlier pair in place, so a bad window size never becomes
    // the divisor in fromMouse().
    if (windowW > 0 && windowH > 0) {
        windowW_ = static_cast<float>(windowW);
        windowH_ = static_cast<float>(windowH);
    }
    if (drawableW > 0 && drawableH > 0) {
        drawW_ = static_cast<float>(drawableW);
        drawH_ = static_cast<float>(drawableH);
    }
}

// Mouse positions come in window units: at window width 400 and drawable width 800, x = 100 gives
// 200. Fingers come as fractions, so 0.25 gives the same 200.
engine::Vec2 FingerInput::fromMouse(int x, int y) const {
    return {static_cast<float>(x) * drawW_ / windowW_, static_cast<float>(y) * drawH_ / windowH_};
}

engine::Vec2 FingerInput::fromFinger(float x, float y) const { return {x * drawW_, y * drawH_}; }

void FingerInput::begin(Source source, SDL_FingerID finger, engine::Vec2 p) {
    // heldOff_ refuses new presses only; a touch already under way still moves and ends.
    if (source_ != Source::None || heldOff_) return;  // one finger at a time
    source_ = source;
    finger_ = finger;
    last_ = p;
    overlay_ = sink_.overlayTakesTouch();
    if (!overlay_) sink_.touch(Phase::Began, p);
}

void FingerInput::moveTo(engine::Vec2 p) {
    // Kept for cancelHeld(), which has no event to take a position from.
    last_ = p;
    if (!overlay_) sink_.touch(Phase::Moved, p);
}

void FingerInput::end(engine::Vec2 p, bool cancelled) {
    if (overlay_) {
        sink_.overlayTouchEnded();
    } else {
        sink_.touch(cancelled ? Phase::Cancelled : Phase::Ended, p);
    }
    source_ = Source::None;
    overlay_ = false;
}

void FingerInput::cancelHeld() {
    if (source_ != Source::None) end(last_, true);
}

void FingerInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id; taking them too would handle
            // one touch twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                begin(Source::Mouse, 0, fromMouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && source_ == Source::Mouse)
                moveTo(fromMouse(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                source_ == Source::Mouse)
                end(fromMouse(e.button.x, e.button.y), false);
            break;
        case SDL_FINGERDOWN:
            begin(Source::Finger, e.tfinger.fingerId, fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (source_ == Source::Finger && e.tfinger.fingerId == finger_)
                moveTo(fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (source_ == Source::Finger && e.tfinger.fingerId == finger_)
                end(fromFinger(e.tfinger.x, e.tfinger.y), false);
            break;
        case SDL_KEYUP:
            // Acting on release gives one call per press, however often key-down repeats.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                e.key.keysym.sym == SDLK_AC_BACK)
                sink_.backKey();
            break;
        default:
            break;
    }
}

}  // namespace engine::sdl
