// The browser page's own parts that need no browser: its input (the mouse
// and one finger as the game's finger, the back keys, the tab hidden and
// shown), the options it reads from its address, the fetching of a level's
// files, the pictures the browser decoded and the sound that waits for the
// first touch.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "page_audio.h"
#include "page_level_files.h"
#include "page_options.h"
#include "page_pictures.h"
#include "web_input.h"

namespace {

using Phase = engine::EventDispatcher::TouchPhase;

// ---- input -------------------------------------------------------------------------

// Writes every call as a short word, so a sequence reads as one string.
class Log : public web::InputSink {
public:
    // The phase value is used directly as an index, so kNames must keep the order in which
    // TouchPhase lists its phases. Each word ends in a space, which is why every non-empty
    // expected string ends in one too.
    void touch(Phase phase, engine::Vec2 p) override {
        static const char* kNames[] = {"began", "moved", "ended", "cancelled"};
        out << kNames[static_cast<int>(phase)] << "(" << p.x << "," << p.y << ") ";
    }
    void backKey() override { out << "back "; }
    void enteredBackground() override { out << "background "; }
    void willEnterForeground() override { out << "foreground "; }
    // Answers from the flag alone, so a test opens the overlay by setting overlayOpen before it
    // sends events.
    bool overlayTakesTouch() override { return overlayOpen; }
    // Clearing the flag here is what lets the next press through to touch(); while it stays set
    // the sink goes on claiming touches.
    void overlayTouchEnded() override {
        out << "overlay-closed ";
        overlayOpen = false;
    }
    std::ostringstream out;
    bool overlayOpen = false;
};

// One thing that happens to the page: an SDL event, or the tab hidden or shown.
struct Step {
    // Zeroed at the start, so a field that a builder leaves alone reads as 0 and not as leftover
    // memory.
    SDL_Event event{};
    // Hiding the tab is no SDL event, so it has its own field. The replay loop looks here first
    // and reads event only when this is -1.
    int hidden = -1;  // 1 hidden, 0 shown, -1 an event
};

// Positions are in the canvas's CSS pixels, which PageInput scales to the drawable. A which of 0
// stands for a real mouse; SDL_TOUCH_MOUSEID marks the mouse events that SDL makes out of a touch.
Step mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    Step s;
    s.event.type = type;
    s.event.button.which = which;
    s.event.button.button = button;
    s.event.button.x = x;
    s.event.button.y = y;
    return s;
}
// The event's button state stays 0 even during a drag, so PageInput has to know from the earlier
// press that the button is held.
Step mouseMove(int x, int y, Uint32 which = 0) {
    Step s;
    s.event.type = SDL_MOUSEMOTION;
    s.event.motion.which = which;
    s.event.motion.x = x;
    s.event.motion.y = y;
    return s;
}
// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels. On the 400 x
// 800 drawable, (0.5, 0.25) becomes (200, 200).
Step finger(Uint32 type, SDL_FingerID id, float x, float y) {
    Step s;
    s.event.type = type;
    s.event.tfinger.fingerId = id;
    s.event.tfinger.x = x;
    s.event.tfinger.y = y;
    return s;
}
// Only the release is built, so the back key cases show that the release by itself is enough to
// call backKey().
Step keyUp(SDL_Keycode k) {
    Step s;
    s.event.type = SDL_KEYUP;
    s.event.key.keysym.sym = k;
    return s;
}
// SDL puts all window changes under one event type; what happened stands in window.event, so both
// fields are needed.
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

// One row of the input table: the steps are replayed in order on a fresh PageInput, and expected
// is the whole log afterwards.
struct InputCase {
    const char* what;
    std::vector<Step> steps;
    const char* expected;
};

TEST(PageInput, WhatHappensToThePageBecomesTheGamesInput) {
    // With the sizes set in the loop below, x is scaled by 400 / 200 = 2 and y by 800 / 200 = 4.
    // So the press at (10, 20) is logged as (20, 80) and the release at (12, 24) as (24, 96). The
    // two factors differ so that mixing up the axes would show.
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
        // All the rows share one expectation, so a failure can be told apart only by this name.
        SCOPED_TRACE(c.what);
        // Built anew for each row, so that no held finger or hidden tab carries over. The log is
        // declared before the input that writes to it and so outlives it.
        Log log;
        web::PageInput input(log);
        // A 200 x 200 CSS-pixel canvas with a 400 x 800 pixel drawable.
        input.setSizes(200, 200, 400, 800);
        // Steps run strictly in order, because the meaning of an event depends on those before it:
        // a release after the tab was hidden must add nothing, as the touch was already cancelled.
        for (const Step& s : c.steps) {
            if (s.hidden >= 0) {
                input.setHidden(s.hidden == 1);
            } else {
                input.handle(s.event);
            }
        }
        // Comparing the whole text also catches an extra call, a repeated one or one out of order,
        // such as a cancel that comes after "background" instead of before it.
        EXPECT_EQ(log.out.str(), c.expected);
    }
}

// The overlay takes the whole touch, not only its release: the first press and move must leave no
// word in the log. Only the second press, made after the overlay has closed, begins a touch for
// the game.
TEST(PageInput, WhileTheOverlayIsOpenTheClosingTouchNeverReachesTheGame) {
    Log log;
    web::PageInput input(log);
    // Canvas and drawable are the same size, so positions are logged as they were sent.
    input.setSizes(100, 100, 100, 100);
    log.overlayOpen = true;
    for (const Step& s :
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), mouseMove(20, 20), mouseButton(SDL_MOUSEBUTTONUP, 20, 20),
          mouseButton(SDL_MOUSEBUTTONDOWN, 30, 30), mouseButton(SDL_MOUSEBUTTONUP, 30, 30)})
        input.handle(s.event);
    // The closing touch leaves one word, written at its release. Neither its press at (10, 10) nor
    // its move to (20, 20) appears.
    EXPECT_EQ(log.out.str(), "overlay-closed began(30,30) ended(30,30) ");
}

// ---- options -----------------------------------------------------------------------

struct OptionsCase {
    const char* what;
    // Without the program's name, which parsed() puts in front.
    std::vector<const char*> args;
    bool ads, mute, fixedClock;
    // Wider than 32 bits, so that the largest seed, 4294967295, and the -1 for none stay different
    // values.
    long long seed;  // -1: none
    // -1 stands for no stop, also when --stop-at was given but refused.
    int stopAt;
    // The exact messages in the order they are reported; an empty list means that nothing may be
    // complained of.
    std::vector<std::string> problems;
    // Last and with a default, so that rows which don't ask for it can leave it out.
    bool fastForward = false;
};

// The page's options read from `args` (after the program's name), with
// the game's eight levels.
web::PageOptions parsed(const std::vector<const char*>& args, std::vector<std::string>& problems) {
    // The parser expects the layout of main's arguments, with the program's name first. Without
    // this entry the first option would stand in the name's place.
    std::vector<const char*> argv = {"velmora"};
    argv.insert(argv.end(), args.begin(), args.end());
    // The 8 is the number of levels and so the highest value --level may take.
    return web::parsePageOptions(static_cast<int>(argv.size()), argv.data(), 8, problems);
}

// The rows also fix what happens to a refused value. "--mute" after --seed is reported as a bad
// value and still takes effect as an option, while "x7" or "-1" is used up by the refusal, since
// no second message about an unknown option is expected.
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
        {"fast forward to a hold", {"--fixed-clock", "--fast-forward", "--stop-at", "9"}, false, false, true, -1, 9,
         {}, true},
        {"fast forward needs the fixed clock", {"--fast-forward", "--mute"}, false, true, false, -1, -1,
         {"page option --fast-forward needs --fixed-clock"}, false},
    };
    // clang-format on
    for (const OptionsCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> problems;
        const web::PageOptions o = parsed(c.args, problems);
        EXPECT_EQ(o.ads, c.ads);
        EXPECT_EQ(o.mute, c.mute);
        EXPECT_EQ(o.fixedClock, c.fixedClock);
        // The seed is widened before it meets the -1. If a 32-bit unsigned seed were mixed with -1
        // directly, the -1 would turn into 4294967295, which is itself a valid seed.
        EXPECT_EQ(o.seed ? static_cast<long long>(*o.seed) : -1, c.seed);
        // "--stop-at 5" without --fixed-clock must give -1 here: the option is dropped as well as
        // reported.
        EXPECT_EQ(o.stopAt, c.stopAt);
        EXPECT_EQ(o.fastForward, c.fastForward);
        // Compares texts, count and order, so one mistake that led to two messages would fail as
        // well.
        EXPECT_EQ(problems, c.problems);
    }
}

// Level 0 in the result means that no level was asked for, which is also what each refused value
// leaves behind. The twenty-digit number doesn't fit in 64 bits; it must be refused like 9, not
// wrapped round or cut down to some level in range.
TEST(PageOptions, ALevelOfTheTableIsOpenedAndAnyOtherIgnoredWithOneLine) {
    const struct {
        std::vector<const char*> args;
        int level;
        std::vector<std::string> problems;
    } cases[] = {
        {{"--level", "1"}, 1, {}},
        {{"--level", "8", "--mute"}, 8, {}},
        {{"--level", "0"}, 0, {"page option --level needs a level number from 1 to 8, not '0'"}},
        {{"--level", "9"}, 0, {"page option --level needs a level number from 1 to 8, not '9'"}},
        {{"--level", "two"}, 0, {"page option --level needs a level number from 1 to 8, not 'two'"}},
        {{"--level", "-3"}, 0, {"page option --level needs a level number from 1 to 8, not '-3'"}},
        {{"--level", "99999999999999999999"},
         0,
         {"page option --level needs a level number from 1 to 8, not '99999999999999999999'"}},
        {{"--level"}, 0, {"page option --level needs a level number from 1 to 8"}},
        {{"--level", "--mute"}, 0, {"page option --level needs a level number from 1 to 8, not '--mute'"}},
    };
    for (const auto& c : cases) {
        // The value after --level names the row; the row that has none needs a text of its own,
        // since args[1] would be past the end.
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "no value");
        std::vector<std::string> problems;
        const web::PageOptions o = parsed(c.args, problems);
        EXPECT_EQ(o.level, c.level);
        EXPECT_EQ(problems, c.problems);
    }
    // A level with no value leaves the option after it to count.
    std::vector<std::string> problems;
    // The table above compares only the level and the messages, so that --mute still counts is
    // checked here.
    EXPECT_TRUE(parsed({"--level", "--mute"}, problems).mute);
}

// ---- a level's files ------------------------------------------------------------------

using State = LevelFiles::State;

// The build's list: level 1 and 2 share the frame's files, level 2 fetches
// a picture from another of the same bytes, level 3 has nothing to fetch,
// and lines of another shape are left out.
constexpr const char* kList =
    "1 L1_BG.jpg\n1 Menu.png\n1 particle 1.mp3\n"
    "2 L2_bg.png\n2 L2_gas2.png\tL2_gas1.png\n2 Menu.png\n2 particle 1.mp3\n"
    "9 L9_nothing.png\n#1 comment.png\n1\n12 L12.png\n2 L2_no_source.png\t\n";

using File = web::PageLevelFiles::File;

// One request as the page would have been asked to make it: the level and just the files still
// needed for it.
struct Fetched {
    int level;
    std::vector<File> files;
};

struct LevelFilesWorld {
    LevelFilesWorld()
        : files(list, [this](int level, const std::vector<File>& f) {
              // Written through the captured this, so a world has to stay where it was built; in a
              // copy the callback would still fill the first one's list.
              fetched.push_back({level, f});
          }) {}
    // Members are built in the order they are declared. The list must come before files, whose
    // constructor is handed it, and so must fetched, which the callback fills.
    std::istringstream list{kList};
    std::vector<Fetched> fetched;
    web::PageLevelFiles files;
};

TEST(PageLevelFiles, ALevelsListedFilesAreFetchedOnceAndAreHereWhenTheyHaveCome) {
    LevelFilesWorld w;
    // Each file is a pair: the name the game knows it by and the name it is fetched under, the
    // same when the list gives no other. A name may hold spaces, as "particle 1.mp3" does, so only
    // the first space of a line parts level from name.
    EXPECT_EQ(w.files.filesOf(1), (std::vector<File>{{"L1_BG.jpg", "L1_BG.jpg"},
                                                     {"Menu.png", "Menu.png"},
                                                     {"particle 1.mp3", "particle 1.mp3"}}));
    EXPECT_EQ(w.files.state(1), State::Missing) << "not asked for yet";
    w.files.fetch(1);
    ASSERT_EQ(w.fetched.size(), 1u);
    EXPECT_EQ(w.fetched[0].level, 1);
    EXPECT_EQ(w.fetched[0].files, w.files.filesOf(1));
    // The level stays in this state until arrived() is called for it; fetch() alone never makes a
    // level with missing files ready.
    EXPECT_EQ(w.files.state(1), State::Coming);
    w.files.fetch(1);
    EXPECT_EQ(w.fetched.size(), 1u) << "asked again while coming: still one fetch";
    // The arguments are the level, whether all its files came, and the reason if they did not.
    w.files.arrived(1, true, "");
    EXPECT_EQ(w.files.state(1), State::Here);
    w.files.fetch(1);
    EXPECT_EQ(w.fetched.size(), 1u) << "here: nothing to fetch";
}

TEST(PageLevelFiles,
     AFileThatCameForOneLevelIsNotFetchedAgainForAnotherAndOneOfTheSameBytesComesFromItsSource) {
    LevelFilesWorld w;
    // Level 1 must have arrived before level 2 is asked for, because only files that have come are
    // left out of a later request.
    w.files.fetch(1);
    w.files.arrived(1, true, "");
    w.files.fetch(2);
    ASSERT_EQ(w.fetched.size(), 2u);
    // Level 2 lists four usable files, and Menu.png and particle 1.mp3 came with level 1, so two
    // are left. L2_gas2.png keeps its own name but is fetched as L2_gas1.png. The line for
    // L2_no_source.png has a tab with no name after it and is dropped.
    EXPECT_EQ(w.fetched[1].files,
              (std::vector<File>{{"L2_bg.png", "L2_bg.png"}, {"L2_gas2.png", "L2_gas1.png"}}));
}

TEST(PageLevelFiles, FilesThatDidNotComeSayWhyAndAreFetchedAgainWhenAskedAgain) {
    LevelFilesWorld w;
    w.files.fetch(2);
    // A failed answer takes the level from Coming back to Missing and keeps the reason for state()
    // to hand out.
    w.files.arrived(2, false, "L2_bg.png (status 404)");
    std::string why;
    // The second argument is optional; the reason is written into it.
    EXPECT_EQ(w.files.state(2, &why), State::Missing);
    EXPECT_EQ(why, "L2_bg.png (status 404)");
    // The failure already ended the fetch, so this late success answers nothing. If it were
    // believed, the level would count as here without its files.
    w.files.arrived(2, true, "");
    EXPECT_EQ(w.files.state(2), State::Missing) << "an answer to no fetch changes nothing";
    w.files.fetch(2);
    ASSERT_EQ(w.fetched.size(), 2u);
    // Only L2_bg.png was named in the failure, yet the other files of that request don't count as
    // come either.
    EXPECT_EQ(w.fetched[1].files, w.files.filesOf(2)) << "all of them again: none had come";
    w.files.arrived(2, true, "");
    EXPECT_EQ(w.files.state(2), State::Here);
}

TEST(PageLevelFiles, ALevelWithNothingListedIsHereAndSoIsWhatIsNoLevel) {
    LevelFilesWorld w;
    // Level 3 is a real level without a line in the list, and 8 likewise. Level 9 does have a
    // line, but it lies past the last level, so that line is ignored.
    for (int level : {3, 8, 9, 10, 0, -1}) {
        SCOPED_TRACE(level);
        w.files.fetch(level);
        // Here at once, with no arrived() call; otherwise whoever waits for such a level would
        // wait for an answer that no request can bring.
        EXPECT_EQ(w.files.state(level), State::Here);
    }
    EXPECT_TRUE(w.fetched.empty());
}

// ---- sound ------------------------------------------------------------------------------

// A sound device that writes every call as a word.
class DeviceLog : public engine::AudioEngine {
public:
    // The words go to a string owned by the test, which can therefore still read them while the
    // device itself belongs to DeferredAudio.
    explicit DeviceLog(std::string& out) : out_(out) {}
    void playBackgroundMusic(const std::string& file, bool loop) override {
        out_ += "music(" + file + (loop ? ",loop) " : ") ");
        playing_ = true;
    }
    void stopBackgroundMusic() override { out_ += "stop-music "; }
    void pauseBackgroundMusic() override {
        out_ += "pause-music ";
        playing_ = false;
    }
    void resumeBackgroundMusic() override { out_ += "resume-music "; }
    bool isBackgroundMusicPlaying() const override { return playing_; }
    // Only the file is logged; the other arguments are ignored. Ids count up from 1, so 0 is never
    // the id of an effect that was started.
    unsigned playEffect(const std::string& file, bool, float, float, float) override {
        out_ += "effect(" + file + ") ";
        return ++ids_;
    }
    void stopEffect(unsigned id) override { out_ += "stop(" + std::to_string(id) + ") "; }
    void stopAllEffects() override { out_ += "stop-all "; }
    void pauseAllEffects() override { out_ += "pause-all "; }
    void resumeAllEffects() override { out_ += "resume-all "; }

private:
    std::string& out_;
    unsigned ids_ = 0;
    bool playing_ = false;
};

struct SoundCase {
    const char* what;
    // Runs while no device exists, so DeferredAudio can only remember what these calls leave
    // behind.
    std::function<void(web::DeferredAudio&)> before;  // the game's calls before the first touch
    std::string heard;                                // the device's calls once it is open
};

TEST(DeferredAudio, TheDeviceOpensAtTheFirstTouchAndPlaysTheMusicAsItWasLastLeft) {
    const SoundCase cases[] = {
        {"the launch's music", [](web::DeferredAudio& a) { a.playBackgroundMusic("bg.mp3", true); },
         "music(bg.mp3,loop) "},
        {"music paused in the background",
         [](web::DeferredAudio& a) {
             a.playBackgroundMusic("bg.mp3", true);
             a.pauseBackgroundMusic();
             a.pauseAllEffects();
         },
         "music(bg.mp3,loop) pause-music pause-all "},
        {"paused and resumed",
         [](web::DeferredAudio& a) {
             a.playBackgroundMusic("bg.mp3", true);
             a.pauseBackgroundMusic();
             a.resumeBackgroundMusic();
             a.pauseAllEffects();
             a.resumeAllEffects();
         },
         "music(bg.mp3,loop) "},
        {"the last music asked for",
         [](web::DeferredAudio& a) {
             a.playBackgroundMusic("one.mp3", true);
             a.playBackgroundMusic("two.mp3", false);
         },
         "music(two.mp3) "},
        {"music stopped",
         [](web::DeferredAudio& a) {
             a.playBackgroundMusic("bg.mp3", true);
             a.stopBackgroundMusic();
         },
         ""},
        {"effects before the touch are not heard",
         [](web::DeferredAudio& a) { a.playEffect("tap.mp3", false, 1, 0, 1); }, ""},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string heard;
        int opened = 0;
        // The factory counts its calls, which shows both that the device isn't made too early and
        // that it is made once.
        web::DeferredAudio audio([&] {
            ++opened;
            return std::make_unique<DeviceLog>(heard);
        });
        c.before(audio);
        // Checked before open(), as a device made during the game's early calls would defeat the
        // wait for the touch.
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(heard, "");
        audio.open();
        // Every later touch may call open() again; that must neither make a second device nor
        // start the music over.
        audio.open();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(heard, c.heard);
    }
}

TEST(DeferredAudio, EffectIdsBeforeAndAfterTheTouchNeverMeetAndStopOnlyTheirOwn) {
    std::string heard;
    web::DeferredAudio audio([&] { return std::make_unique<DeviceLog>(heard); });
    EXPECT_EQ(audio.playEffect("", false, 1, 0, 1), 0u);
    // The effect is dropped, yet the game gets a usable id that isn't 0 and may later pass it to
    // stopEffect().
    const unsigned before = audio.playEffect("tap.mp3", false, 1, 0, 1);
    EXPECT_NE(before, 0u);
    audio.open();
    // The device gives this effect its own id 1. The game must see a number different from before,
    // so DeferredAudio has to translate between its ids and the device's.
    const unsigned after = audio.playEffect("tap.mp3", false, 1, 0, 1);
    EXPECT_NE(after, 0u);
    EXPECT_NE(after, before);
    // This id belongs to an effect the device never played. Passed on as it is, it could stop some
    // other sound that happens to have the same number there.
    audio.stopEffect(before);
    audio.stopEffect(after);
    // The single stop(1) comes from the second stopEffect() call, with the game's id turned back
    // into the device's 1.
    EXPECT_EQ(heard, "effect(tap.mp3) stop(1) ") << "the device's own id, and nothing for the unheard effect";
    EXPECT_TRUE(!audio.isBackgroundMusicPlaying());
}

// ---- pictures the browser decoded ------------------------------------------------------

// A picture of the assets (200 x 200) beside a copy of it cut off halfway,
// in a folder of their own.
struct PictureFiles {
    // dir already has its value here, because member initializers run before the constructor's
    // body.
    PictureFiles() {
        std::filesystem::create_directories(dir);
        // Overwriting matters if a folder of the same name was left behind; without it copy_file
        // would fail on the existing file.
        std::filesystem::copy_file(engine::defaultAssetDir() + "/ms_playbtn.png", dir / "whole.png",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ifstream in(dir / "whole.png", std::ios::binary);
        // The extra parentheses round the first iterator keep this from being read as the
        // declaration of a function.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Half the file still holds the PNG header at its start, so the size can be read although
        // the pixel data is incomplete. The unnamed stream is closed at the end of the statement,
        // so the file is fully written before a test opens it.
        std::ofstream(dir / "cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    ~PictureFiles() { std::filesystem::remove_all(dir); }
    // The process id keeps test programs running side by side from overwriting or removing each
    // other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmora-page-pictures-" + std::to_string(::getpid()));
};

TEST(PagePictureLoader, TakesWhatTheBrowserDecodedAtTheHeadersSizeAndDecodesAllElseItself) {
    PictureFiles files;
    engine::SdlAssetLoader window({files.dir.string()});
    // The plain loader's result is the reference for the rows where the page has to decode the
    // picture itself.
    const std::shared_ptr<engine::Image> own = window.loadImage((files.dir / "whole.png").string());
    ASSERT_TRUE(own);
    ASSERT_EQ(own->width, 200);
    // Four bytes for each pixel, 200 * 200 * 4 = 160000 in all, every one set to 7, so the result
    // shows whose pixels were taken.
    const std::vector<std::uint8_t> browsers(200 * 200 * 4, 7);  // told apart from the file's

    struct Case {
        const char* what;
        const char* file;
        int browserSide;  // the size the browser has the picture at; 0: it has none
        bool loaded, fromBrowser;
    };
    const Case cases[] = {
        {"decoded by the browser", "whole.png", 200, true, true},
        {"not decoded by the browser", "whole.png", 0, true, false},
        {"decoded at another size than its header's", "whole.png", 100, true, false},
        {"cut off, however the browser decoded it", "cut.png", 200, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> asked;
        // Plays the browser: returning false means it has no picture of that size, and the loader
        // must then decode the file on its own.
        web::PagePictureLoader page({files.dir.string()}, [&](const std::string& path, int width, int height,
                                                              std::vector<std::uint8_t>& pixels) {
            asked.push_back(path + " " + std::to_string(width) + "x" + std::to_string(height));
            // For the row with side 100 the loader asks for 200 x 200, the header's size, so the
            // answer is no and the file's own pixels are expected.
            if (c.browserSide == 0 || width != c.browserSide || height != c.browserSide) return false;
            pixels = browsers;
            return true;
        });
        const std::string path = (files.dir / c.file).string();
        const std::shared_ptr<engine::Image> img = page.loadImage(path);
        ASSERT_EQ(static_cast<bool>(img), c.loaded);
        if (!img) {
            EXPECT_TRUE(asked.empty()) << "a picture refused is not taken from the browser";
            continue;
        }
        // Asked exactly once, with the size from the header, also in the rows where the browser
        // then has nothing to give.
        EXPECT_EQ(asked, std::vector<std::string>{path + " 200x200"});
        EXPECT_EQ(img->width, 200);
        EXPECT_EQ(img->height, 200);
        EXPECT_TRUE(img->pixels == (c.fromBrowser ? browsers : own->pixels));
    }
}

}  // namespace
