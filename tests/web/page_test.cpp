// The browser page's own parts that need no browser: its input (the mouse
// and one finger as the game's finger, the back keys, the tab hidden and
// shown) and the options it reads from its address.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "page_options.h"
#include "web_input.h"

namespace {

using Phase = engine::EventDispatcher::TouchPhase;

// ---- input -------------------------------------------------------------------------

// Writes every call as a short word, so a sequence reads as one string.
class Log : public web::InputSink {
public:
    void touch(Phase phase, engine::Vec2 p) override {
        static const char* kNames[] = {"began", "moved", "ended", "cancelled"};
        out << kNames[static_cast<int>(phase)] << "(" << p.x << "," << p.y << ") ";
    }
    void backKey() override { out << "back "; }
    void enteredBackground() override { out << "background "; }
    void willEnterForeground() override { out << "foreground "; }
    bool overlayTakesTouch() override { return overlayOpen; }
    void overlayTouchEnded() override {
        out << "overlay-closed ";
        overlayOpen = false;
    }
    std::ostringstream out;
    bool overlayOpen = false;
};

// One thing that happens to the page: an SDL event, or the tab hidden or shown.
struct Step {
    SDL_Event event{};
    int hidden = -1;  // 1 hidden, 0 shown, -1 an event
};

Step mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    Step s;
    s.event.type = type;
    s.event.button.which = which;
    s.event.button.button = button;
    s.event.button.x = x;
    s.event.button.y = y;
    return s;
}
Step mouseMove(int x, int y, Uint32 which = 0) {
    Step s;
    s.event.type = SDL_MOUSEMOTION;
    s.event.motion.which = which;
    s.event.motion.x = x;
    s.event.motion.y = y;
    return s;
}
Step finger(Uint32 type, SDL_FingerID id, float x, float y) {
    Step s;
    s.event.type = type;
    s.event.tfinger.fingerId = id;
    s.event.tfinger.x = x;
    s.event.tfinger.y = y;
    return s;
}
Step keyUp(SDL_Keycode k) {
    Step s;
    s.event.type = SDL_KEYUP;
    s.event.key.keysym.sym = k;
    return s;
}
Step window(Uint8 what) {
    Step s;
    s.event.type = SDL_WINDOWEVENT;
    s.event.window.event = what;
    return s;
}
Step tab(bool hidden) {
    Step s;
    s.hidden = hidden ? 1 : 0;
    return s;
}

struct InputCase {
    const char* what;
    std::vector<Step> steps;
    const char* expected;
};

TEST(PageInput, WhatHappensToThePageBecomesTheGamesInput) {
    const Step down = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), up = mouseButton(SDL_MOUSEBUTTONUP, 12, 24);
    const InputCase cases[] = {
        {"a mouse press, drag and release is one finger, in drawable pixels",
         {down, mouseMove(11, 22), up},
         "began(20,80) moved(22,88) ended(24,96) "},
        {"mouse motion without a press is nothing", {mouseMove(5, 5)}, ""},
        {"the right button is not a finger",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONUP, 1, 1, 0, SDL_BUTTON_RIGHT)},
         ""},
        {"a touch is counted once: the mouse events made from it are skipped",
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
        {"the tab hidden is the background, shown again the foreground, each once",
         {tab(true), tab(true), tab(false), tab(false)},
         "background foreground "},
        {"a finger held when the tab is hidden is cancelled where it was, and its release is nothing",
         {down, mouseMove(15, 15), tab(true), up, tab(false)},
         "began(20,80) moved(30,60) cancelled(30,60) background foreground "},
        {"no touch starts while the tab is hidden", {tab(true), down, up}, "background "},
        {"losing the focus lifts a held finger but is no trip to the background",
         {down, window(SDL_WINDOWEVENT_FOCUS_LOST), up, window(SDL_WINDOWEVENT_FOCUS_GAINED), down},
         "began(20,80) cancelled(20,80) began(20,80) "},
        {"losing the focus with no finger down is nothing", {window(SDL_WINDOWEVENT_FOCUS_LOST)}, ""},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        web::PageInput input(log);
        // A 200 x 200 CSS-pixel canvas with a 400 x 800 pixel drawable.
        input.setSizes(200, 200, 400, 800);
        for (const Step& s : c.steps) {
            if (s.hidden >= 0) {
                input.setHidden(s.hidden == 1);
            } else {
                input.handle(s.event);
            }
        }
        EXPECT_EQ(log.out.str(), c.expected);
    }
}

TEST(PageInput, WhileTheOverlayIsOpenTheClosingTouchNeverReachesTheGame) {
    Log log;
    web::PageInput input(log);
    input.setSizes(100, 100, 100, 100);
    log.overlayOpen = true;
    for (const Step& s :
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), mouseMove(20, 20), mouseButton(SDL_MOUSEBUTTONUP, 20, 20),
          mouseButton(SDL_MOUSEBUTTONDOWN, 30, 30), mouseButton(SDL_MOUSEBUTTONUP, 30, 30)})
        input.handle(s.event);
    EXPECT_EQ(log.out.str(), "overlay-closed began(30,30) ended(30,30) ");
}

// ---- options -----------------------------------------------------------------------

struct OptionsCase {
    const char* what;
    std::vector<const char*> args;
    bool ads, mute, fixedClock;
    long long seed;  // -1: none
    int stopAt;
    std::vector<std::string> problems;
};

TEST(PageOptions, TheAddressesOptionsAreReadAndEveryProblemIsNamed) {
    // clang-format off
    const OptionsCase cases[] = {
        {"nothing asked", {}, false, false, false, -1, -1, {}},
        {"every option", {"--ads", "--mute", "--seed", "4294967295", "--fixed-clock", "--stop-at", "61"},
         true, true, true, 4294967295LL, 61, {}},
        {"no ads, the default, may still be asked for", {"--no-ads"}, false, false, false, -1, -1, {}},
        {"of ads and no ads the last counts", {"--ads", "--no-ads"}, false, false, false, -1, -1, {}},
        {"an unknown option is named and the rest still count", {"--no-gate", "--mute"},
         false, true, false, -1, -1, {"unknown page option '--no-gate'"}},
        {"a seed that is no number", {"--seed", "x7", "--ads"}, true, false, false, -1, -1,
         {"page option --seed needs a whole number up to 4294967295, not 'x7'"}},
        {"a seed past 32 bits", {"--seed", "4294967296"}, false, false, false, -1, -1,
         {"page option --seed needs a whole number up to 4294967295, not '4294967296'"}},
        {"a negative step", {"--fixed-clock", "--stop-at", "-1"}, false, false, true, -1, -1,
         {"page option --stop-at needs a whole number up to 2147483647, not '-1'"}},
        {"a seed with no value, followed by an option, leaves that option to count", {"--seed", "--mute"},
         false, true, false, -1, -1, {"page option --seed needs a whole number up to 4294967295, not '--mute'"}},
        {"a seed at the very end", {"--seed"}, false, false, false, -1, -1,
         {"page option --seed needs a whole number up to 4294967295"}},
        {"stopping needs the fixed clock", {"--stop-at", "5"}, false, false, false, -1, -1,
         {"page option --stop-at needs --fixed-clock"}},
    };
    // clang-format on
    for (const OptionsCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<const char*> argv = {"velmora"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::vector<std::string> problems;
        const web::PageOptions o =
            web::parsePageOptions(static_cast<int>(argv.size()), argv.data(), problems);
        EXPECT_EQ(o.ads, c.ads);
        EXPECT_EQ(o.mute, c.mute);
        EXPECT_EQ(o.fixedClock, c.fixedClock);
        EXPECT_EQ(o.seed ? static_cast<long long>(*o.seed) : -1, c.seed);
        EXPECT_EQ(o.stopAt, c.stopAt);
        EXPECT_EQ(problems, c.problems);
    }
}

}  // namespace
