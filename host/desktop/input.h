#pragma once
// The window's input: SDL's pointer and key events through the shared
// engine::sdl::FingerInput, plus what only a window has: closing it, and
// minimising it or losing the focus as the app going to the background.

#include <SDL.h>

#include "engine/sdl_input.h"

namespace desktop {

using InputSink = engine::sdl::InputSink;

class InputTranslator {
public:
    explicit InputTranslator(InputSink& sink) : sink_(sink), fingers_(sink) {}

    // Window size in screen points and drawable size in pixels.
    void setSizes(int windowW, int windowH, int drawableW, int drawableH) {
        fingers_.setSizes(windowW, windowH, drawableW, drawableH);
    }
    void handle(const SDL_Event& event);

    bool fingerDown() const { return fingers_.fingerDown(); }
    bool inBackground() const { return background_; }

private:
    void windowEvent(Uint8 event);

    InputSink& sink_;
    engine::sdl::FingerInput fingers_;
    bool minimised_ = false, focusLost_ = false, background_ = false;
};

}  // namespace desktop
