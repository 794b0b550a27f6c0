// The parental gate in the desktop hosts: over the level-complete overlay in
// this process (the link and the more-apps page let out only by the right
// answer, the game paused and untouched meanwhile), and through the script
// driver as a program (its trace, the lock, the game's calls the same with
// and without the gate, errors, and its picture).

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "ads/ad_simulator.h"
#include "app/ApplicationShell.h"
#include "driver_gate.h"
#include "engine/engine.h"
#include "engine/headless.h"
#include "launch/game_launch.h"
#include "offscreen.h"
#include "scenes/menus/LevelDone.h"
#include "tests/game/game_state_support.h"
#include "tests/support/run_velmora.h"

namespace {

namespace fs = std::filesystem;
using gate::Key;
using runtest::readFile;
using runtest::RunResult;

// ---- over the level-complete overlay, in this process ------------------------------

struct Links : engine::UrlOpener {
    void openUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

class OverlayGateTest : public ::testing::Test {
protected:
    OverlayGateTest() : ads([this] { return h.now(); }) {
        ads.registerWith(h.jni(), launch::adBindings());
        driverGate = std::make_unique<desktop::DriverGate>(h, ads, 5, &browser);
        // The game launched (it pauses as the gate asks), then a plain layer
        // under the overlay, as a finished level is.
        h.launch(shell);
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* level = engine::Layer::create();
        level->setName("UnderLevel");
        scene->addChild(level, 0);
        level->addChild(LevelDone::create(), 100);
        engine::Director::getInstance()->replaceScene(scene);
        h.advance(2.0);  // the panel has popped in
    }
    ~OverlayGateTest() override {
        engine::Director::reset();
        driverGate.reset();
    }

    gate::GateHost& host() { return driverGate->host(); }
    // A tap on a key of the drawn pad, through the harness as a player's.
    void tapKey(Key k) {
        h.tap(k == Key::Close ? gate::layout().closeCentre : gate::layout().boxOf(k).getCenter());
    }
    void type(int number) {
        for (char d : std::to_string(number)) tapKey(gate::digitKey(d - '0'));
    }
    int moreAppsCalls() {
        int n = 0;
        for (const auto& c : h.jni().calls()) n += c.name == "moreApps";
        return n;
    }

    gametest::GameStateGuard globals;
    engine::headless::Harness h;
    ApplicationShell shell;
    adsim::AdSimulator ads;
    Links browser;
    std::unique_ptr<desktop::DriverGate> driverGate;
};

TEST_F(OverlayGateTest, OnlyTheRightAnswerOpensTheLinkAndTheMoreAppsPageOnce) {
    struct Case {
        const char* what;
        std::function<void()> answer;
        bool opens;
    };
    const Case cases[] = {
        {"the right answer",
         [this] {
             type(host().gate().question().answer());
             tapKey(Key::Submit);
         },
         true},
        {"a wrong answer",
         [this] {
             type(host().gate().question().answer() + 1);
             tapKey(Key::Submit);
         },
         false},
        {"the close button", [this] { tapKey(Key::Close); }, false},
        {"the back key", [this] { h.backKey(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        browser.opened.clear();
        const int calls = moreAppsCalls();
        h.tap("panelButtons[1]");
        // The game's own calls are made as ever; only their effect waits.
        EXPECT_EQ(moreAppsCalls(), calls + 1);
        ASSERT_TRUE(host().gate().isOpen());
        EXPECT_TRUE(browser.opened.empty());
        EXPECT_FALSE(ads.notice());
        c.answer();
        EXPECT_FALSE(host().gate().isOpen());
        EXPECT_EQ(browser.opened,
                  c.opens ? std::vector<std::string>{LevelDone::kMoreAppsUrl} : std::vector<std::string>{});
        EXPECT_EQ(ads.notice(), c.opens);
        h.advance(adsim::kNoticeSeconds + 0.5);  // the notice gone before the next
    }
}

TEST_F(OverlayGateTest, WhileTheGateIsUpTheGameIsPausedAndNoTouchOrBackKeyReachesIt) {
    h.tap("panelButtons[1]");
    ASSERT_TRUE(host().gate().isOpen());
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    EXPECT_TRUE(h.audio().musicPaused());
    EXPECT_TRUE(h.audio().effectsPaused());
    const std::size_t logs = h.logs().size();
    // Home, under the gate's panel: nothing happens to the game.
    h.tap("panelButtons[0]");
    h.advance(1.5);
    EXPECT_TRUE(host().gate().isOpen());
    ASSERT_NE(h.find("UnderLevel"), nullptr);
    EXPECT_EQ(h.logs().size(), logs) << "the overlay logs every touch it gets";
    h.backKey();
    EXPECT_FALSE(host().gate().isOpen());
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    ASSERT_NE(h.find("UnderLevel"), nullptr) << "the back key closed the gate, not the level";
}

// ---- through the script driver ----------------------------------------------------------

fs::path tempDir() {
    static const fs::path dir = runtest::scratchDir("velmora-gate");
    return dir;
}

const bool kDummyDrivers = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

struct Play {
    RunResult run;
    std::string trace;
};

Play play(const std::string& name, const std::string& script, std::vector<std::string> flags = {}) {
    const fs::path file = tempDir() / (name + ".txt"), trace = tempDir() / (name + ".jsonl");
    std::ofstream(file) << script;
    std::vector<std::string> args = {"--headless", "--script", file.string(), "--trace", trace.string()};
    args.insert(args.end(), flags.begin(), flags.end());
    Play p;
    p.run = runtest::run(VELMORA_EXE, args, tempDir(), name);
    p.trace = readFile(trace);
    return p;
}

std::vector<std::string> linesOf(const std::string& trace, const std::vector<std::string>& kinds) {
    std::vector<std::string> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        for (const std::string& k : kinds)
            if (line.find("\"event\":\"" + k + "\"") != std::string::npos) out.push_back(line);
    return out;
}

struct GateLine {
    int left = 0, right = 0, add = 0;
    std::string question, answer, outcome;
    std::vector<std::string> letThrough, dropped;
};

// The strings of a JSON array of plain strings (no escapes in them).
std::vector<std::string> stringsOf(const std::string& array) {
    static const std::regex kItem(R"re("([^"]*)")re");
    std::vector<std::string> out;
    for (std::sregex_iterator i(array.begin(), array.end(), kItem), end; i != end; ++i)
        out.push_back((*i)[1]);
    return out;
}

std::vector<GateLine> gatesOf(const std::string& trace) {
    static const std::regex kGate(
        R"re("event":"gate","question":"((\d) x (\d) \+ (\d+))?","answer":"(\d*)","outcome":"(\w+)",)re"
        R"re("let_through":(\[[^\]]*\]),"dropped":(\[[^\]]*\])\})re");
    std::vector<GateLine> out;
    for (const std::string& line : linesOf(trace, {"gate"})) {
        std::smatch m;
        EXPECT_TRUE(std::regex_search(line, m, kGate)) << line;
        if (m.empty()) continue;
        GateLine g;
        if (m[1].matched)
            g.question = m[1], g.left = std::stoi(m[2]), g.right = std::stoi(m[3]), g.add = std::stoi(m[4]);
        g.answer = m[5];
        g.outcome = m[6];
        g.letThrough = stringsOf(m[7]);
        g.dropped = stringsOf(m[8]);
        out.push_back(g);
    }
    return out;
}

// The title screen's more-apps button, one second after launch.
constexpr const char* kToTitle = "wait 1\n";
constexpr const char* kMoreApps = "tap @moreAppsButton\n";

TEST(DriverGate, EachGateShownIsInTheTraceWithItsQuestionItsAnswerAndItsOutcome) {
    struct Gate {
        const char* line;
        const char* outcome;
    };
    // Closing and the back key count toward the lock: a right answer in
    // between keeps it off.
    const Gate kGates[] = {{"gate right", "right"}, {"gate wrong", "wrong"}, {"gate close", "closed"},
                           {"gate right", "right"}, {"key back", "back"},    {"gate 1", "wrong"}};
    std::string script = kToTitle;
    for (const Gate& g : kGates) script += std::string(kMoreApps) + g.line + "\nwait 0.5\n";
    const Play p = play("outcomes", script);
    ASSERT_EQ(p.run.status, 0) << p.run.err;
    const std::vector<GateLine> gates = gatesOf(p.trace);
    ASSERT_EQ(gates.size(), std::size(kGates)) << p.trace;
    for (std::size_t i = 0; i < gates.size(); ++i) {
        const GateLine& g = gates[i];
        const std::string line = kGates[i].line;
        SCOPED_TRACE(line);
        EXPECT_EQ(g.outcome, kGates[i].outcome);
        EXPECT_TRUE(g.left >= 3 && g.left <= 9 && g.right >= 3 && g.right <= 9);
        EXPECT_TRUE(g.add >= 10 && g.add <= 109);
        const int sum = g.left * g.right + g.add;
        const std::string typed = line == "gate right"   ? std::to_string(sum)
                                  : line == "gate wrong" ? std::to_string(sum + 1)
                                  : line == "gate 1"     ? "1"
                                                         : "";
        EXPECT_EQ(g.answer, typed);
    }
    // A closed gate asks the same again; an answered one, a new question.
    EXPECT_EQ(gates[3].question, gates[2].question);
    EXPECT_NE(gates[2].question, gates[1].question);
    // Each gate paused the game (music and sounds) and let it go on after.
    EXPECT_EQ(linesOf(p.trace, {"music_paused"}).size(), std::size(kGates));
    EXPECT_EQ(linesOf(p.trace, {"music_resumed"}).size(), std::size(kGates));
    // The same seed asks the same questions.
    EXPECT_EQ(play("outcomes-again", script).trace, p.trace);
}

// Level 1 played to its level-complete overlay, from its golden script.
std::string toLevel1Overlay() {
    std::ifstream golden(std::string(VELMORA_SOURCE_DIR) + "/tests/golden/plays/level1.txt");
    std::string out, line;
    while (std::getline(golden, line) && line.rfind("tap @panelButtons[0]", 0) != 0) out += line + "\n";
    return out;
}

TEST(DriverGate, TheGamesAdCallsAndLinksAreTheSameWithAndWithoutTheGate) {
    // Level 1 played to its level-complete overlay: its link and more-apps
    // page, then the exit popup's more-apps button over it.
    const std::string toOverlay = toLevel1Overlay();
    std::string line;
    // Then home to level selection and its more-apps button.
    const std::string withGate =
        toOverlay +
        "tap @panelButtons[1]\ngate wrong\nwait 0.5\n"
        "tap @panelButtons[1]\ngate right\nwait 0.5\n"
        "key back\nwait 0.5\ntap @moreAppsButton\ngate close\nwait 0.5\ntap @noButton\n"
        "wait 0.5\ntap @panelButtons[0]\nwait 1.5\ntap @moreAppsButton\ngate close\nwait 1\n";
    std::string without;
    std::istringstream lines(withGate);
    while (std::getline(lines, line))
        if (line.rfind("gate ", 0) != 0) without += line + "\n";
    const Play gated = play("with-gate", withGate);
    const Play plain = play("without-gate", without, {"--no-gate"});
    ASSERT_EQ(gated.run.status, 0) << gated.run.err;
    ASSERT_EQ(plain.run.status, 0) << plain.run.err;
    EXPECT_EQ(gatesOf(gated.trace).size(), 4u);
    EXPECT_TRUE(gatesOf(plain.trace).empty());
    const std::vector<std::string> calls = linesOf(gated.trace, {"jni", "url"});
    EXPECT_EQ(linesOf(gated.trace, {"url"}).size(), 2u);
    EXPECT_EQ(calls, linesOf(plain.trace, {"jni", "url"}));
}

TEST(DriverGate, EachGateLineSaysWhatItLetThroughAndWhatItDropped) {
    using Names = std::vector<std::string>;
    const std::string link = std::string("url ") + LevelDone::kMoreAppsUrl;
    struct Gate {
        const char* script;  // what asks, then how it is answered
        const char* outcome;
        Names letThrough, dropped;
    };
    // The overlay's more-apps button asks for its link and the more-apps
    // page in one tap; level selection's for the page alone. Only a right answer
    // lets anything through; the third wrong one in a row locks the gate,
    // which then drops what is asked at once.
    const Gate kGates[] = {
        {"tap @panelButtons[1]\ngate wrong\n", "wrong", {}, {link, "moreApps"}},
        {"tap @panelButtons[1]\ngate right\n", "right", {link, "moreApps"}, {}},
        {"tap @panelButtons[0]\nwait 1.5\ntap @moreAppsButton\ngate close\n", "closed", {}, {"moreApps"}},
        {"tap @moreAppsButton\ngate right\n", "right", {"moreApps"}, {}},
        {"tap @moreAppsButton\ngate wrong\n", "wrong", {}, {"moreApps"}},
        {"tap @moreAppsButton\nkey back\n", "back", {}, {"moreApps"}},
        {"tap @moreAppsButton\ngate wrong\n", "wrong", {}, {"moreApps"}},
        {"tap @moreAppsButton\n", "locked", {}, {"moreApps"}},
    };
    std::string script = toLevel1Overlay();
    for (const Gate& g : kGates) script += std::string(g.script) + "wait 0.5\n";
    const Play p = play("let-through", script);
    ASSERT_EQ(p.run.status, 0) << p.run.err;
    const std::vector<GateLine> gates = gatesOf(p.trace);
    ASSERT_EQ(gates.size(), std::size(kGates)) << p.trace;
    for (std::size_t i = 0; i < gates.size(); ++i) {
        SCOPED_TRACE(kGates[i].script);
        EXPECT_EQ(gates[i].outcome, kGates[i].outcome);
        EXPECT_EQ(gates[i].letThrough, kGates[i].letThrough);
        EXPECT_EQ(gates[i].dropped, kGates[i].dropped);
    }
}

TEST(DriverGate, ThreeWrongAnswersInARowLockTheGateForAMinuteOfVirtualTime) {
    std::string script = kToTitle;
    for (int i = 0; i < 3; ++i) script += std::string(kMoreApps) + "gate wrong\nwait 0.5\n";
    script += std::string(kMoreApps) + "wait 58\n" + kMoreApps + "wait 1.5\n" + kMoreApps + "gate right\n";
    const Play p = play("lock", script);
    ASSERT_EQ(p.run.status, 0) << p.run.err;
    std::vector<std::string> outcomes;
    for (const GateLine& g : gatesOf(p.trace)) outcomes.push_back(g.outcome);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"wrong", "wrong", "wrong", "locked", "locked", "right"}));
    // A locked gate never shows, so it never pauses the game.
    EXPECT_EQ(linesOf(p.trace, {"music_paused"}).size(), 4u);
}

TEST(DriverGate, TheGameStandsStillUnderTheGate) {
    const fs::path before = tempDir() / "before.json", after = tempDir() / "after.json";
    const Play p = play("still", std::string(kToTitle) + kMoreApps + "dump " + before.string() +
                                     "\ntap @playButton\nwait 2\ndump " + after.string() + "\ngate close\n");
    ASSERT_EQ(p.run.status, 0) << p.run.err;
    // The title's buttons and title pulse, jump and turn all the time.
    EXPECT_EQ(readFile(before), readFile(after));
    EXPECT_TRUE(linesOf(p.trace, {"scene"}).size() == 1u) << "the play button was under the gate";
}

TEST(DriverGate, AGateStillUpWhenTheScriptEndsIsInTheTraceUnanswered) {
    const Play p = play("unanswered", std::string(kToTitle) + kMoreApps + "gate close\n" + kMoreApps);
    ASSERT_EQ(p.run.status, 0) << p.run.err;
    const std::vector<GateLine> gates = gatesOf(p.trace);
    ASSERT_EQ(gates.size(), 2u);
    EXPECT_EQ(gates[1].outcome, "unanswered");
    EXPECT_TRUE(gates[1].letThrough.empty());
    EXPECT_EQ(gates[1].dropped, std::vector<std::string>{"moreApps"});
}

TEST(DriverGate, AScriptThatAnswersNoGateOrAGateThatIsNotUpStops) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> flags;
        std::string error;  // after "FILE:"
    };
    const Case cases[] = {
        {"no gate is up", std::string(kToTitle) + "gate right\n", {}, "2: 'gate right' but no gate is up"},
        {"the gate answered and gone",
         std::string(kToTitle) + kMoreApps + "gate close\ngate close\n",
         {},
         "4: 'gate close' but no gate is up"},
        {"with --no-gate",
         std::string(kToTitle) + kMoreApps + "gate 5\n",
         {"--no-gate"},
         "3: 'gate' with --no-gate, where no gate is shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Play p = play("error", c.script, c.flags);
        EXPECT_EQ(p.run.status, 2);
        EXPECT_EQ(p.run.err, (tempDir() / "error.txt").string() + ":" + c.error + "\n");
    }
}

TEST(DriverGate, AShotWhileTheGateIsUpShowsItsPadOverTheGame) {
    const fs::path up = tempDir() / "gate-up.png", gone = tempDir() / "gate-gone.png";
    const Play p = play("shot",
                        std::string(kToTitle) + kMoreApps + "shot " + up.string() + "\ngate close\nshot " +
                            gone.string() + "\n",
                        {"--render", "--window", "384x512"});
    ASSERT_EQ(p.run.status, 0) << p.run.err;
    SDL_Surface* a = IMG_Load(up.c_str());
    SDL_Surface* b = IMG_Load(gone.c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    auto pixel = [](SDL_Surface* s, engine::Vec2 design) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        const int x = static_cast<int>(design.x / 2), y = static_cast<int>((1024 - design.y) / 2);
        const Uint8* p8 = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        SDL_Color c{p8[0], p8[1], p8[2], p8[3]};
        SDL_FreeSurface(rgba);
        return c;
    };
    // Beside the digit of the 5 key: the key's blue. Inside the panel, above
    // the title: its cream.
    const engine::Rect five = gate::layout().boxOf(gate::digitKey(5));
    const SDL_Color key = pixel(a, {five.getMinX() + 12, five.getMidY()});
    EXPECT_TRUE(key.b > 200 && key.r < 140) << int(key.r) << "," << int(key.g) << "," << int(key.b);
    const SDL_Color panel = pixel(a, {gate::layout().panel.getMidX(), gate::layout().title.getMaxY() + 8});
    EXPECT_TRUE(panel.r > 240 && panel.g > 220 && panel.b > 160 && panel.b < 220)
        << int(panel.r) << "," << int(panel.g) << "," << int(panel.b);
    const SDL_Color under = pixel(b, {five.getMinX() + 12, five.getMidY()});
    EXPECT_FALSE(under.r == key.r && under.g == key.g && under.b == key.b) << "the gate is gone";
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

}  // namespace
