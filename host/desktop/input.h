#pragma once
// SDL's input events become the game's: the mouse as one finger, real touch
// screens through finger events, the back key, and the app going to the
// background and back. One finger at a time: while a finger is down, other
// fingers are ignored until it lifts, and the mouse events SDL makes from a
// touch are not counted a second time.

#include <SDL.h>

#include "engine/events.h"
#include "engine/types.h"

namespace desktop {

class InputSink {
public:
    virtual ~InputSink() = default;
    // A point in view pixels (origin top-left) of the drawable.
    virtual void touch(engine::EventDispatcher::TouchPhase phase, engine::Vec2 viewPoint) = 0;
    virtual void backKey() = 0;
    virtual void enteredBackground() = 0;
    virtual void willEnterForeground() = 0;
    virtual void quit() = 0;
    // Asked when a touch starts: true hands the whole touch to the ad overlay.
    virtual bool overlayTakesTouch() { return false; }
    virtual void overlayTouchEnded() {}
};

class InputTranslator {
public:
    explicit InputTranslator(InputSink& sink) : sink_(sink) {}

    // Window size in screen points and drawable size in pixels (they differ
    // on high-density screens); mouse points are scaled from one to the other.
    void setSizes(int windowW, int windowH, int drawableW, int drawableH);
    void handle(const SDL_Event& event);

    bool fingerDown() const { return source_ != Source::None; }
    bool inBackground() const { return background_; }

private:
    enum class Source { None, Mouse, Finger };
    void begin(Source source, SDL_FingerID finger, engine::Vec2 p);
    void moveTo(engine::Vec2 p);
    void end(engine::Vec2 p, bool cancelled);
    engine::Vec2 fromMouse(int x, int y) const;
    engine::Vec2 fromFinger(float x, float y) const;
    void updateBackground();

    InputSink& sink_;
    float windowW_ = 768, windowH_ = 1024, drawW_ = 768, drawH_ = 1024;
    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
    bool overlay_ = false;  // the current touch belongs to the ad overlay
    engine::Vec2 last_;
    bool minimised_ = false, focusLost_ = false, background_ = false;
};

}  // namespace desktop
