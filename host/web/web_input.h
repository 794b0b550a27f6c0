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

#include "engine/sdl_input.h"

namespace web {

using InputSink = engine::sdl::InputSink;

class PageInput {
public:
    explicit PageInput(InputSink& sink) : sink_(sink), fingers_(sink) {}

    // The window's size (CSS pixels) and the drawable's (device pixels).
    void setSizes(int windowW, int windowH, int drawableW, int drawableH) {
        fingers_.setSizes(windowW, windowH, drawableW, drawableH);
    }
    // Events read in the frame loop.
    void handle(const SDL_Event& event);
    // The tab hidden or shown. The page stops its frames while hidden, so
    // this comes straight from the browser's event, not from the loop.
    void setHidden(bool hidden);

    bool fingerDown() const { return fingers_.fingerDown(); }
    bool hidden() const { return hidden_; }

private:
    InputSink& sink_;
    engine::sdl::FingerInput fingers_;
    bool hidden_ = false;
};

}  // namespace web
