#include "input.h"

namespace desktop {

using Phase = engine::EventDispatcher::TouchPhase;

void InputTranslator::setSizes(int windowW, int windowH, int drawableW, int drawableH) {
    if (windowW > 0 && windowH > 0) {
        windowW_ = static_cast<float>(windowW);
        windowH_ = static_cast<float>(windowH);
    }
    if (drawableW > 0 && drawableH > 0) {
        drawW_ = static_cast<float>(drawableW);
        drawH_ = static_cast<float>(drawableH);
    }
}

engine::Vec2 InputTranslator::fromMouse(int x, int y) const {
    return {static_cast<float>(x) * drawW_ / windowW_, static_cast<float>(y) * drawH_ / windowH_};
}

engine::Vec2 InputTranslator::fromFinger(float x, float y) const { return {x * drawW_, y * drawH_}; }

void InputTranslator::begin(Source source, SDL_FingerID finger, engine::Vec2 p) {
    if (source_ != Source::None) return;  // one finger at a time
    source_ = source;
    finger_ = finger;
    last_ = p;
    overlay_ = sink_.overlayTakesTouch();
    if (!overlay_) sink_.touch(Phase::Began, p);
}

void InputTranslator::moveTo(engine::Vec2 p) {
    last_ = p;
    if (!overlay_) sink_.touch(Phase::Moved, p);
}

void InputTranslator::end(engine::Vec2 p, bool cancelled) {
    if (overlay_) {
        sink_.overlayTouchEnded();
    } else {
        sink_.touch(cancelled ? Phase::Cancelled : Phase::Ended, p);
    }
    source_ = Source::None;
    overlay_ = false;
}

void InputTranslator::updateBackground() {
    const bool now = minimised_ || focusLost_;
    if (now == background_) return;
    background_ = now;
    if (now) {
        sink_.enteredBackground();
    } else {
        sink_.willEnterForeground();
    }
}

void InputTranslator::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            sink_.quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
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
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                e.key.keysym.sym == SDLK_AC_BACK)
                sink_.backKey();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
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
            // A finger held while the app goes away is lifted for the game.
            if ((minimised_ || focusLost_) && source_ != Source::None && !background_) end(last_, true);
            updateBackground();
            break;
        default:
            break;
    }
}

}  // namespace desktop
