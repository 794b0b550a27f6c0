// SDL events to the game's input: one finger at a time, the mouse as that
// finger, synthesised mouse events not counted twice, the back keys, the
// background and foreground, and the ad overlay taking the closing tap.

#include <gtest/gtest.h>

#include <sstream>

#include "input.h"

namespace {

using Phase = engine::EventDispatcher::TouchPhase;

// Writes every call as a short word, so a sequence reads as one string.
class Log : public desktop::InputSink {
public:
    // Positions print as the translator delivers them, in drawable pixels with y growing
    // downwards.
    void touch(Phase phase, engine::Vec2 p) override {
        // Indexed by the phase's numeric value, so the words must stay in the order in which
        // TouchPhase declares its values; a phase beyond these four would read past the end.
        static const char* kNames[] = {"began", "moved", "ended", "cancelled"};
        // Each word ends in a space, which is why the expected strings end in one too.
        out << kNames[static_cast<int>(phase)] << "(" << p.x << "," << p.y << ") ";
    }
    void backKey() override { out << "back "; }
    void enteredBackground() override { out << "background "; }
    void willEnterForeground() override { out << "foreground "; }
    void quit() override { out << "quit "; }
    // Only answers from the flag and logs nothing, so how often the translator asks does not show
    // in the expected strings.
    bool overlayTakesTouch() override { return overlayOpen; }
    // Lowers the flag itself, as a closed overlay would, so the next touch goes to the game.
    void overlayTouchEnded() override {
        out << "overlay-closed ";
        overlayOpen = false;
    }
    std::ostringstream out;
    bool overlayOpen = false;
};

// Positions are in window points. A which of SDL_TOUCH_MOUSEID marks an event SDL made out of a
// touch; the default 0 stands for a real mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Unlike the mouse, x and y are fractions of the window: (0.5, 0.25) on a 400 x 800 drawable
// becomes (200, 200).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// No key press is ever sent, so the release alone has to produce "back".
SDL_Event keyUp(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}
SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// One row: the events go in order to one translator, and expected is the whole log, empty when
// nothing may reach the sink.
struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    const char* expected;
};

TEST(Input, EventSequencesBecomeTheGamesInput) {
    // The release is away from the press, so "ended" is seen to carry its own position: (12, 24)
    // times (2, 4) is (24, 96).
    const SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
                    up = mouseButton(SDL_MOUSEBUTTONUP, 12, 24);
    // In the cancelled row the last move, (15, 15), gives (30, 60), and the late release must add
    // nothing.
    const Case cases[] = {
        {"a mouse press, drag and release is one finger",
         {down, mouseMove(11, 22), up},
         "began(20,80) moved(22,88) ended(24,96) "},
        {"mouse motion without a press is nothing", {mouseMove(5, 5)}, ""},
        {"the right button is not a finger",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONUP, 1, 1, 0, SDL_BUTTON_RIGHT)},
         ""},
        {"a touch is counted once: its synthesised mouse events are skipped",
         {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), mouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), mouseMove(50, 100, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, 7, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONUP, 50, 100, SDL_TOUCH_MOUSEID)},
         "began(200,200) moved(200,400) ended(200,400) "},
        {"a second finger is ignored until the first lifts",
         {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
          finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), finger(SDL_FINGERUP, 2, 0.8f, 0.8f),
          finger(SDL_FINGERUP, 1, 0.2f, 0.2f), finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f)},
         "began(40,80) ended(80,160) began(200,400) "},
        {"the mouse is ignored while a finger is down",
         {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), down, up, finger(SDL_FINGERUP, 1, 0.1f, 0.1f)},
         "began(40,80) ended(40,80) "},
        {"Escape, Backspace and AC_BACK are the back key; others are not",
         {keyUp(SDLK_ESCAPE), keyUp(SDLK_BACKSPACE), keyUp(SDLK_AC_BACK), keyUp(SDLK_a)},
         "back back back "},
        {"minimised, then restored",
         {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)},
         "background foreground "},
        {"focus lost and minimised is one trip to the background",
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
          window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         "background foreground "},
        {"a finger held when the app goes away is cancelled where it was",
         {down, mouseMove(15, 15), window(SDL_WINDOWEVENT_FOCUS_LOST), up},
         "began(20,80) moved(30,60) cancelled(30,60) background "},
        {"closing the window quits", {SDL_Event{SDL_QUIT}}, "quit "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new log and translator for each row, so a finger still held or a trip to the
        // background cannot leak into the next.
        Log log;
        desktop::InputTranslator input(log);
        // A 200 x 200 point window with a 400 x 800 pixel drawable.
        input.setSizes(200, 200, 400, 800);
        for (const SDL_Event& e : c.events) input.handle(e);
        EXPECT_EQ(log.out.str(), c.expected);
    }
}

TEST(Input, WhileTheOverlayIsOpenTheClosingTouchNeverReachesTheGame) {
    Log log;
    desktop::InputTranslator input(log);
    // Equal sizes make the scale 1, so positions come out unchanged.
    input.setSizes(100, 100, 100, 100);
    log.overlayOpen = true;
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    input.handle(mouseMove(20, 20));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 20, 20));
    // The release above lowered the flag, so this second touch shows that only the closing one is
    // swallowed.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 30, 30));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 30, 30));
    EXPECT_EQ(log.out.str(), "overlay-closed began(30,30) ended(30,30) ");
}

}  // namespace
