/*
 * Sorts SDL events: a quit goes straight to the sink, window events update the background state,
 * and the rest go to the finger input. Minimising and lost focus are kept apart, and the window is
 * away while either holds.
 */
#include "input.h"

namespace desktop {

void InputTranslator::handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        sink_.quit();
    } else if (e.type == SDL_WINDOWEVENT) {
        windowEvent(e.window.event);
    } else {
        fingers_.handle(e);
    }
}

void InputTranslator::windowEvent(Uint8 event) {
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusLost_ = false;
            break;
        default:
            return;
    }
    const bool away = minimised_ || focusLost_;
    // Minimising may also lose the focus; the second event changes nothing and is not reported
    // again.
    if (away == background_) return;
    background_ = away;
    if (away) {
        fingers_.cancelHeld();
        sink_.enteredBackground();
    } else {
        sink_.willEnterForeground();
    }
}

}  // namespace desktop
