// The monkey: seeded storms of random taps, drags, long presses, cancelled
// touches, back keys and trips to the background over every built screen
// (title, level selection, loading screen, each built level, the exit popup
// and the level-complete overlay), played on the headless backend from a
// real launch. Whatever the storm did, the exit popup's flag must live
// exactly as long as the popup, and afterwards the player must still be able
// to leave (the back key opens the popup, yes lands on level selection) and
// to play every built level through to its end from a fresh scene.
//
// A failure names the seed and the event; the same seed replays the same
// storm. Levels come from built_levels.h: a new level's row there is stormed
// and played through here with no change to this file.
//
// Index: the screens; the monkey; leaving and entering; the storms.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/ApplicationShell.h"
#include "built_levels.h"
#include "scenes/menus/LevelRegistry.h"
#include "shell_test_support.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::headless::Harness;
using leveltest::BuiltLevel;
using leveltest::kBuiltLevels;
using leveltest::LevelEnd;
using leveltest::LevelPlayer;

constexpr double kLoadingTime = 0.5 + 5.0 + 0.1;  // a level button's wait, the bar and its pause

// ---- the screens ----------------------------------------------------------------
// The name of the screen on show: an open overlay, or the running scene's
// root layer (through a fade: the scene it fades to).
std::string screenOf(const Harness& h) {
    if (h.find("Exitpopup")) return "Exitpopup";
    if (h.find("LevelDone")) return "LevelDone";
    engine::Scene* scene = h.scene();
    if (!scene) return "";
    for (const auto& child : scene->getChildren()) {
        if (!child->getName().empty()) return child->getName();
    }
    return "";
}

const BuiltLevel* builtLevelNamed(const std::string& name) {
    for (const BuiltLevel& level : kBuiltLevels)
        if (name == level.info.className) return &level;
    return nullptr;
}

// Every screen a storm must have reached.
std::vector<std::string> builtScreens() {
    std::vector<std::string> screens = {"MainScreen", "LevelScreen", "LodingScreen", "Exitpopup"};
    bool overlay = false;
    for (const BuiltLevel& level : kBuiltLevels) {
        screens.push_back(level.info.className);
        overlay = overlay || level.end == LevelEnd::Overlay;
    }
    if (overlay) screens.push_back("LevelDone");
    return screens;
}

// ---- the monkey ------------------------------------------------------------------
enum class Event { Tap, Drag, Press, Cancel, Back, Background, Wait };

// How often each kind of event comes, in parts of the whole.
struct EventWeight {
    Event kind;
    double weight;
};
// clang-format off
const EventWeight kEvents[] = {
    {Event::Tap,        45},
    {Event::Drag,       15},
    {Event::Press,       8},
    {Event::Cancel,      7},
    {Event::Back,        8},
    {Event::Background,  4},
    {Event::Wait,       13},  // up to 2 s with no input
};
// clang-format on

std::discrete_distribution<int> eventKinds() {
    std::vector<double> weights;
    for (const EventWeight& e : kEvents) weights.push_back(e.weight);
    return std::discrete_distribution<int>(weights.begin(), weights.end());
}

// Plays one random event at a time, each to its end: a touch is always
// lifted or cancelled, the app always brought back from the background.
// After each event it checks the rules that no input may break.
class Monkey {
public:
    Monkey(Harness& h, std::uint32_t seed) : h_(h), seed_(seed), rng_(seed), kinds_(eventKinds()) {}

    void storm(int events) {
        for (int i = 0; i < events; ++i) {
            const std::string screen = screenOf(h_);
            ++eventsOn[screen];
            remember(screen + ": " + play());
            check();
        }
    }

    std::map<std::string, int> eventsOn;              // events begun on each screen
    int brokenCount() const { return brokenCount_; }  // events that left a rule broken

private:
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Anywhere on the screen, a little beyond its edges too.
    Vec2 anywhere() {
        return {static_cast<float>(uniform(-20, 788)), static_cast<float>(uniform(-20, 1044))};
    }
    // Half the time the centre of a node on show (buttons, tiles and tools are
    // small; a uniform point would rarely find them), else anywhere. With an
    // overlay open, what is on show is the overlay's: the rest lies under its
    // dark veil.
    Vec2 somewhere() {
        if (pick(2) == 0) {
            const std::vector<Vec2> targets = centresOnShow();
            if (!targets.empty())
                return targets[static_cast<std::size_t>(pick(static_cast<int>(targets.size())))];
        }
        return anywhere();
    }
    std::vector<Vec2> centresOnShow() const {
        std::vector<Vec2> centres;
        Node* top = h_.find("Exitpopup");
        if (!top) top = h_.find("LevelDone");
        if (!top) top = h_.scene();
        if (top) collect(*top, centres);
        return centres;
    }
    static void collect(const Node& n, std::vector<Vec2>& out) {
        if (!n.isVisible()) return;
        const engine::Size size = n.getContentSize();
        const engine::Rect box = n.getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
        if (!box.isEmpty() && box.intersectsRect({0, 0, 768, 1024})) out.push_back(box.getCenter());
        for (const auto& child : n.getChildren()) collect(*child, out);
    }

    static std::string at(Vec2 p) {
        std::ostringstream s;
        s << "(" << static_cast<int>(p.x) << "," << static_cast<int>(p.y) << ")";
        return s.str();
    }

    // One event, drawn by the weights of kEvents; returns what it was.
    std::string play() {
        switch (kEvents[static_cast<std::size_t>(kinds_(rng_))].kind) {
            case Event::Tap: {
                const Vec2 p = somewhere();
                h_.tap(p);
                return "tap " + at(p);
            }
            case Event::Drag: {
                const Vec2 from = somewhere(), to = somewhere();
                h_.drag(from, to, uniform(0.05, 1.0));
                return "drag " + at(from) + " " + at(to);
            }
            case Event::Press: {  // held a while, wandering a little
                const Vec2 p = somewhere();
                h_.touchDown(p);
                h_.step();
                for (int k = pick(40); k > 0; --k) {
                    h_.touchMove({p.x + static_cast<float>(uniform(-30, 30)),
                                  p.y + static_cast<float>(uniform(-30, 30))});
                    h_.step();
                }
                h_.touchUp(p);
                h_.step();
                return "press " + at(p);
            }
            case Event::Cancel: {  // focus lost mid-touch
                const Vec2 from = somewhere(), to = somewhere();
                h_.touchDown(from);
                h_.step();
                h_.touchMove(to);
                h_.step();
                h_.touchCancel(to);
                h_.step();
                return "cancel " + at(from) + " " + at(to);
            }
            case Event::Back:
                h_.backKey();
                return "back";
            case Event::Background:
                h_.background();
                h_.advance(uniform(0, 2));
                h_.foreground();
                h_.step();
                return "background";
            case Event::Wait:
                h_.advance(uniform(0, 2));
                return "wait";
        }
        return "";
    }

    void remember(std::string what) {
        recent_.push_back(std::move(what));
        if (recent_.size() > 6) recent_.pop_front();
        ++count_;
    }

    // The rules no input may break, checked after every event. A popup in a
    // scene that is fading out is still open: its flag may outlive the popup
    // no more than the popup outlives its scene.
    void check() {
        std::vector<Node*> open, shown;
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<engine::TransitionFade*>(running)) {
            findPopups(fade->getOutScene(), open);
            running = fade->getInScene();
        }
        findPopups(running, shown);
        open.insert(open.end(), shown.begin(), shown.end());
        if (isRectAdopen != !open.empty())
            breaks(isRectAdopen ? "isRectAdopen is set with no exit popup open"
                                : "an exit popup is open with isRectAdopen clear");
        if (shown.size() > 1) breaks("two exit popups are open");
        for (Node* popup : shown) {
            if (popup->getParent() && popup->getParent()->getSortedChildren().back() != popup)
                breaks("the exit popup is not the top-most thing on screen");
        }
    }
    static void findPopups(Node* n, std::vector<Node*>& out) {
        if (!n) return;
        if (n->getName() == "Exitpopup") out.push_back(n);
        for (const auto& child : n->getChildren()) findPopups(child.get(), out);
    }

    // The first rule broken fails the test at once, with the seed, the event
    // and the events that led to it; later ones are only counted.
    void breaks(const std::string& rule) {
        if (brokenCount_++ > 0) return;
        std::ostringstream s;
        s << "seed " << seed_ << ", event " << count_ << ": " << rule << "; the last events:";
        for (const std::string& e : recent_) s << "\n    " << e;
        ADD_FAILURE() << s.str();
    }

    Harness& h_;
    std::uint32_t seed_;
    std::mt19937 rng_;
    std::discrete_distribution<int> kinds_;
    std::deque<std::string> recent_;
    int count_ = 0;
    int brokenCount_ = 0;
};

// ---- leaving and entering ----------------------------------------------------------
// From wherever the storm left the game to level selection, the way a player
// would: on the title the play button, on a loading screen its wait, in a
// level the back key and the popup's yes.
::testing::AssertionResult toLevelSelection(Harness& h) {
    for (int tries = 0; tries < 6; ++tries) {
        h.advance(1.1);  // a fade, a level's first second, the title's play button growing in
        const std::string screen = screenOf(h);
        if (screen == "LevelScreen") return ::testing::AssertionSuccess();
        if (screen == "MainScreen") {
            h.tap("playButton");
        } else if (screen == "LodingScreen") {
            h.advance(5.0);
            if (screenOf(h) == "LodingScreen")
                return ::testing::AssertionFailure()
                       << "stuck on the loading screen (WhichLevel " << WhichLevel << ")";
        } else if (screen == "Exitpopup" || screen == "LevelDone" || builtLevelNamed(screen)) {
            h.advance(1.1);  // the level may have opened during the wait above: its first second
            h.backKey();
            if (!h.find("Exitpopup"))
                return ::testing::AssertionFailure() << "the back key opened no exit popup on " << screen;
            h.tap("yesButton");
            h.advance(5.1);
            if (screenOf(h) != "LevelScreen")
                return ::testing::AssertionFailure()
                       << "the exit popup's yes on " << screen << " led to " << screenOf(h);
        } else {
            return ::testing::AssertionFailure()
                   << "on a screen the monkey does not know: '" << screen << "'";
        }
    }
    return ::testing::AssertionFailure() << "still on " << screenOf(h) << " after six tries";
}

// From level selection into a fresh scene of the level.
::testing::AssertionResult enterLevel(Harness& h, const BuiltLevel& level) {
    h.tap(leveltest::at("levelButtons", level.info.whichLevel - 1));
    h.advance(kLoadingTime);
    if (screenOf(h) != level.info.className)
        return ::testing::AssertionFailure()
               << "level " << level.info.whichLevel << "'s button led to " << screenOf(h);
    return ::testing::AssertionSuccess();
}

// Plays the level through from its first frame; with `toTheEnd`, also waits
// for its end to show (else the storm that follows sees the end arrive).
::testing::AssertionResult playsThrough(Harness& h, const BuiltLevel& level, bool toTheEnd = true) {
    LevelPlayer player(h, level.info.className);
    const int celebrations = player.particles(leveltest::kCelebrationBurst);
    if (!level.playThrough(player))
        return ::testing::AssertionFailure() << level.info.className << " could not be played on";
    if (toTheEnd && !leveltest::waitForEnd(player, level.end, celebrations))
        return ::testing::AssertionFailure()
               << level.info.className << " was played through but its end never showed";
    return ::testing::AssertionSuccess();
}

// ---- the storms ----------------------------------------------------------------------
// A storm kept on the level: each time it has left the level (through the
// popup's yes, the overlay's home), the player leaves for level selection and
// comes back to a fresh scene of it, so the events go to the level, its popup
// and its overlay rather than to loading screens.
::testing::AssertionResult stormLevel(Harness& h, Monkey& monkey, const BuiltLevel& level, int events) {
    for (int i = 0; i < events; ++i) {
        const std::string screen = screenOf(h);
        if (screen != level.info.className && screen != "Exitpopup" && screen != "LevelDone") {
            if (auto left = toLevelSelection(h); !left) return left;
            if (auto back = enterLevel(h, level); !back) return back;
        }
        monkey.storm(1);
    }
    return ::testing::AssertionSuccess();
}

// Events per storm: from the title wherever they lead; on level selection
// (and the loading screens its buttons open); kept on each level; and, in a
// few rounds since a tap soon finds the overlay's buttons, from the last step
// of the levels that end with the level-complete overlay, so the overlay
// arrives during the storm (under an exit popup, now and then).
constexpr int kFreeEvents = 2000;
constexpr int kMenuEvents = 400;
constexpr int kLevelEvents = 1500;
constexpr int kOverlayRounds = 5;
constexpr int kOverlayEvents = 120;
constexpr int kLeastEventsOnAScreen = 10;

class MonkeyTest : public ::testing::TestWithParam<std::uint32_t> {
protected:
    gametest::GameStateGuard state;
};

TEST_P(MonkeyTest, AfterTheStormThePlayerCanLeaveAndPlayEveryBuiltLevelThrough) {
    engine::headless::HarnessOptions options;
    options.seed = GetParam();
    Harness h(options);
    shelltest::registerJavaStandIns(h.jni());
    ApplicationShell shell;
    h.launch(shell);
    Monkey monkey(h, GetParam());

    monkey.storm(kFreeEvents);
    for (const BuiltLevel& level : kBuiltLevels) {
        SCOPED_TRACE(level.info.className);
        ASSERT_TRUE(toLevelSelection(h));
        monkey.storm(kMenuEvents);
        ASSERT_TRUE(toLevelSelection(h));
        ASSERT_TRUE(enterLevel(h, level));
        ASSERT_TRUE(stormLevel(h, monkey, level, kLevelEvents));
        for (int round = 0; level.end == LevelEnd::Overlay && round < kOverlayRounds; ++round) {
            ASSERT_TRUE(toLevelSelection(h));
            ASSERT_TRUE(enterLevel(h, level));
            ASSERT_TRUE(playsThrough(h, level, false));
            monkey.storm(kOverlayEvents);
        }
    }

    for (const BuiltLevel& level : kBuiltLevels) {
        SCOPED_TRACE(level.info.className);
        ASSERT_TRUE(toLevelSelection(h));
        ASSERT_TRUE(enterLevel(h, level));
        EXPECT_TRUE(playsThrough(h, level));
    }
    EXPECT_TRUE(toLevelSelection(h));

    EXPECT_EQ(monkey.brokenCount(), 0) << "events that left a rule broken";
    for (const std::string& screen : builtScreens())
        EXPECT_GE(monkey.eventsOn[screen], kLeastEventsOnAScreen) << screen;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Values(1u, 2u, 3u, 4u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& p) {
                             return "Seed" + std::to_string(p.param);
                         });

// Every level the loading screen can open has its row in the built levels'
// table, so no built level escapes the storms and the play-throughs.
TEST(MonkeyLevels, EveryBuiltLevelHasARowToStormAndPlayThrough) {
    const LevelEntry* table = levelTable();
    std::vector<std::string> built, rows;
    for (std::size_t i = 0; i < levelCount(); ++i)
        if (table[i].factory) built.push_back(table[i].className);
    for (const BuiltLevel& level : kBuiltLevels) {
        rows.push_back(level.info.className);
        EXPECT_STREQ(levelClassName(level.info.whichLevel), level.info.className);
        EXPECT_EQ(levelFactory(level.info.whichLevel), level.info.factory) << level.info.className;
    }
    EXPECT_EQ(rows, built);
}

}  // namespace
