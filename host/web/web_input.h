#pragma once
// SDL's events in the page become the game's: the mouse and one finger of a
// touch screen as the finger, Escape and Backspace as the back key (the
// page's back gesture arrives through backKey() from the page itself), and
// the tab hidden and shown as the app going to the background and back.
//
// One finger at a time: while the finger is down, other fingers are ignored
// until it lifts, and the mouse events SDL makes from touches are not
// counted a second time. A finger held when the tab is hidden, or when the
// page loses the focus (its release may never arrive), is lifted for the
// game as a cancelled touch.

#include <SDL.h>

#include "engine/events.h"
#include "engine/types.h"

namespace web {

class InputSink {
public:
    virtual ~InputSink() = default;
    // A point in drawable pixels (origin top-left).
    virtual void touch(engine::EventDispatcher::TouchPhase phase, engine::Vec2 viewPoint) = 0;
    virtual void backKey() = 0;
    virtual void enteredBackground() = 0;
    virtual void willEnterForeground() = 0;
    // Asked when a touch starts: true hands the whole touch to the ad overlay.
    virtual bool overlayTakesTouch() { return false; }
    virtual void overlayTouchEnded() {}
};

class PageInput {
public:
    explicit PageInput(InputSink& sink) : sink_(sink) {}

    // The window's size (CSS pixels) and the drawable's (device pixels).
    void setSizes(int windowW, int windowH, int drawableW, int drawableH);
    // Events read in the frame loop.
    void handle(const SDL_Event& event);
    // The tab hidden or shown. The page stops its frames while hidden, so
    // this comes straight from the browser's event, not from the loop.
    void setHidden(bool hidden);

    bool fingerDown() const { return source_ != Source::None; }
    bool hidden() const { return hidden_; }

private:
    enum class Source { None, Mouse, Finger };
    void begin(Source source, SDL_FingerID finger, engine::Vec2 p);
    void moveTo(engine::Vec2 p);
    void end(engine::Vec2 p, bool cancelled);
    engine::Vec2 fromMouse(int x, int y) const;
    engine::Vec2 fromFinger(float x, float y) const;

    InputSink& sink_;
    float windowW_ = 768, windowH_ = 1024, drawW_ = 768, drawH_ = 1024;
    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
    bool overlay_ = false;  // the current touch belongs to the ad overlay
    engine::Vec2 last_;
    bool hidden_ = false;
};

}  // namespace web
