#pragma once
// SDL's pointer and key events become the game's, for every host that reads
// SDL events (the window, the browser page): the mouse as one finger, real
// touch screens through finger events, Escape, Backspace and the Android
// back key as the back key. One finger at a time: while a finger is down,
// other fingers are ignored until it lifts, and the mouse events SDL makes
// from a touch are not counted a second time. When and how the app goes to
// the background is the host's (a minimised window, a hidden tab); the host
// lifts a held finger then with cancelHeld().

#include <SDL.h>

#include "engine/events.h"
#include "engine/types.h"

namespace engine::sdl {

class InputSink {
public:
    virtual ~InputSink() = default;
    // A point in view pixels (origin top-left) of the drawable.
    virtual void touch(engine::EventDispatcher::TouchPhase phase, engine::Vec2 viewPoint) = 0;
    virtual void backKey() = 0;
    virtual void enteredBackground() = 0;
    virtual void willEnterForeground() = 0;
    virtual void quit() {}
    // Asked when a touch starts: true hands the whole touch to the ad overlay.
    virtual bool overlayTakesTouch() { return false; }
    virtual void overlayTouchEnded() {}
};

class FingerInput {
public:
    explicit FingerInput(InputSink& sink) : sink_(sink) {}

    // Window size in screen points and drawable size in pixels (they differ
    // on high-density screens); mouse points are scaled from one to the other.
    void setSizes(int windowW, int windowH, int drawableW, int drawableH);
    // Mouse, finger and key events; others are left to the host.
    void handle(const SDL_Event& event);
    // A finger held while the app goes away is lifted for the game, as a
    // cancelled touch where it last was.
    void cancelHeld();
    // While held off, no new touch begins (the page's tab is hidden).
    void holdOff(bool off) { heldOff_ = off; }

    bool fingerDown() const { return source_ != Source::None; }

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
    bool heldOff_ = false;
    engine::Vec2 last_;
};

}  // namespace engine::sdl
