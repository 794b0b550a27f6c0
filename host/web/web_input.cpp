#include "web_input.h"

namespace web {

void PageInput::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    fingers_.holdOff(hidden);
    if (hidden) {
        fingers_.cancelHeld();
        sink_.enteredBackground();
    } else {
        sink_.willEnterForeground();
    }
}

void PageInput::handle(const SDL_Event& e) {
    // A page that loses the focus may never see the finger's release.
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) fingers_.cancelHeld();
        return;
    }
    fingers_.handle(e);
}

}  // namespace web
