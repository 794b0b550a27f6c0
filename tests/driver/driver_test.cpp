// The script driver run in this process against a small fixture game that
// records what its one touch listener receives: 'cancel', input refused in
// the background, the bounds on seconds, and the trace written as it runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver.h"
#include "engine/engine.h"
#include "engine/sdl_assets.h"
#include "tests/support/run_velmora.h"

namespace {

namespace fs = std::filesystem;
using Phase = engine::EventDispatcher::TouchPhase;

// A scene whose layer claims every touch and writes each phase it gets as
// "began(100,200)"; every touch end also logs a line, as the game's scenes do.
class TouchGame : public engine::Application {
public:
    // Builds the scene in code. The listener's lambdas capture this and write to touches, so the
    // game object has to outlive the run that delivers input to it.
    bool launchFinished() override {
        auto* scene = engine::Scene::create();
        auto* layer = engine::Layer::create();
        layer->setName("TouchGame");
        scene->addChild(layer);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            note("began", t);
            // Returning true claims the touch, which is what lets the moved, ended and cancelled
            // handlers hear about it afterwards.
            return true;
        };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { note("moved", t); };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            note("ended", t);
            // The trace test counts these log lines, one for each tap, so the text must match what
            // it searches for.
            engine::log("touch ended");
        };
        listener->onTouchCancelled = [this](engine::Touch* t, engine::Event*) { note("cancelled", t); };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, layer);
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    // Default stream formatting prints whole coordinates without decimals, so a touch at 100, 200
    // reads "began(100,200)" and can be compared as plain text.
    void note(const char* phase, engine::Touch* t) {
        std::ostringstream s;
        s << phase << "(" << t->getLocation().x << "," << t->getLocation().y << ")";
        touches.push_back(s.str());
    }
    std::vector<std::string> touches;
};

// What one run leaves behind; status stays -1 until the driver has returned its own.
struct DriverRun {
    int status = -1;
    std::string err, trace;
    std::vector<std::string> touches;
};

// The directory is set up on the first call and shared by later ones, so each run overwrites the
// script of the run before.
fs::path tempDir() {
    static const fs::path dir = runtest::scratchDir("velmora-driver-run");
    return dir;
}

// Writes the script to disk, runs it against a fresh game and gathers the results, so no touches
// carry over from one call to the next.
DriverRun drive(const std::string& script) {
    const fs::path file = tempDir() / "script.txt", trace = tempDir() / "trace.jsonl";
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the driver opens it.
    std::ofstream(file) << script;
    desktop::Options options;
    options.headless = true;
    options.script = file.string();
    options.trace = trace.string();
    // Lives on the stack and is lent to the driver by pointer; its touches are read after the run
    // returns.
    TouchGame game;
    std::ostringstream err;
    DriverRun r;
    r.status = desktop::runDriver(
        options, engine::defaultAssetDir(), [&game] { return &game; }, err);
    r.err = err.str();
    std::ifstream in(trace);
    std::ostringstream text;
    text << in.rdbuf();
    r.trace = text.str();
    r.touches = game.touches;
    return r;
}

using Touches = std::vector<std::string>;

struct CancelCase {
    const char* what;
    const char* script;
    Touches touches;
};

// The touches are compared whole and in order, so an extra event fails a case just as a missing
// one does. In the drag case, 10,20 to 30,40 gives a move at the midpoint 20,30 and one at the end
// 30,40 before the finger lifts there.
const CancelCase kCancels[] = {
    {"the touch in progress ends where the finger last was",
     "down 100 200\nmove 150 250\ncancel\nwait 0.1\n",
     {"began(100,200)", "moved(150,250)", "cancelled(150,250)"}},
    {"as the last line, it still reaches the game",
     "down 100 200\ncancel\n",
     {"began(100,200)", "cancelled(100,200)"}},
    {"a cancelled touch gets no up",
     "down 100 200\ncancel\nup 100 200\nwait 0.1\n",
     {"began(100,200)", "cancelled(100,200)"}},
    {"with no touch in progress nothing is sent",
     "cancel\ntap 10 20\ncancel\nwait 0.1\n",
     {"began(10,20)", "ended(10,20)"}},
    {"a drag is over when it ends",
     "drag 10 20 30 40 0.03\ncancel\nwait 0.1\n",
     {"began(10,20)", "moved(20,30)", "moved(30,40)", "ended(30,40)"}},
    {"the next touch is cancelled on its own",
     "down 1 2\nup 1 2\ndown 5 6\ncancel\nwait 0.1\n",
     {"began(1,2)", "ended(1,2)", "began(5,6)", "cancelled(5,6)"}},
};

TEST(DriverCancel, CancelsTheTouchInProgressAsFocusLossDoes) {
    for (const CancelCase& c : kCancels) {
        SCOPED_TRACE(c.what);
        const DriverRun r = drive(c.script);
        // A cancel with no touch in progress, or an up after a cancel, is not an error: the run
        // still ends with 0.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.touches, c.touches);
    }
}

TEST(DriverBackground, InputWhileInTheBackgroundStopsTheRunWithItsLineNumber) {
    for (const char* input : {"tap 1 2", "down 1 2", "move 1 2", "up 1 2", "drag 1 2 3 4 0.1", "key back",
                              "cancel", "gate close"}) {
        SCOPED_TRACE(input);
        const DriverRun r =
            drive(std::string("wait 0.1\nbackground\nwait 1\n") + input + "\nforeground\ntap 1 2\n");
        EXPECT_EQ(r.status, 2);
        // For a command without arguments, such as "cancel", find returns npos and substr keeps
        // the whole string.
        const std::string word = std::string(input).substr(0, std::string(input).find(' '));
        // The message names a key together with its argument, but other commands by their first
        // word: "tap 1 2" is reported as 'tap', "key back" in full.
        const std::string name = word == "key" ? "key back" : word;
        EXPECT_EQ(r.err.rfind((tempDir() / "script.txt").string() + ":4: '" + name +
                                  "' while the game is in the background",
                              0),
                  0u)
            << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.touches.empty());  // nothing after the refused line ran either
    }
}

// Waiting and dumping are accepted in the background, unlike the input commands above.
TEST(DriverBackground, BackInTheForegroundInputIsTakenAgain) {
    const DriverRun r = drive("background\nwait 0.5\ndump\nforeground\ntap 7 8\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.touches, (Touches{"began(7,8)", "ended(7,8)"}));
}

TEST(DriverBounds, AWaitOrDragAboveTwentyFourHoursIsRefusedBeforeAnythingRuns) {
    for (const char* line : {"wait 86401", "drag 1 2 3 4 1e12", "wait 1e308"}) {
        SCOPED_TRACE(line);
        const DriverRun r = drive(std::string("tap 1 2\n") + line + "\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(":2: seconds above 86400 (24 virtual hours)"), std::string::npos) << r.err;
        EXPECT_TRUE(r.touches.empty());
    }
}

TEST(DriverTrace, EveryEventOfALongRunReachesTheTraceFile) {
    constexpr int kTaps = 2000;
    std::string script;
    for (int i = 0; i < kTaps; ++i) script += "tap 10 10\n";
    const DriverRun r = drive(script);
    ASSERT_EQ(r.status, 0) << r.err;
    std::size_t ends = 0, at = 0;
    while ((at = r.trace.find("\"event\":\"log\",\"text\":\"touch ended\"", at)) != std::string::npos) {
        ++ends;
        // Steps past the start of this match, or the next search would find the same one forever.
        ++at;
    }
    EXPECT_EQ(ends, static_cast<std::size_t>(kTaps));
    // A closing newline shows that the last record was written to its end.
    EXPECT_EQ(r.trace.back(), '\n');
}

}  // namespace
