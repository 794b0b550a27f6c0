// The host's side of the gate: input goes to the gate or the game, the game
// pauses while the gate is up, a touch the game had is cancelled, and the
// gated link opener opens exactly the links a grown-up lets through.

#include "gate/gate_host.h"

#include <gtest/gtest.h>

#include <sstream>

#include "gate/gated_url_opener.h"

namespace {

using gate::GateHost;
using gate::Key;
using Phase = GateHost::Phase;
using engine::Vec2;

// The first question is 3 x 3 + 10 (numbers 0, 0, 0), then 4 x 4 + 11 and so on.
struct HostTest : ::testing::Test {
    // A question draws three numbers, and the integer division hands out 0, 0, 0, then 1, 1, 1,
    // which is how successive questions differ in a known way. The hooks and the callbacks all
    // write to the one log, so a single string shows what happened and in which order.
    HostTest()
        : host([this] { return next++ / 3; }, [this] { return clock; },
               GateHost::Hooks{[this](bool paused) { log << (paused ? "pause " : "resume "); },
                               [this](Vec2 at) { log << "cancel(" << at.x << "," << at.y << ") "; }}) {
        host.gate().onReport = [this](const gate::Report& r) { log << gate::outcomeName(r.outcome) << " "; };
    }

    // A way out held during the game's frame, then the frame's end.
    void leaveTheGame() {
        // Holding alone does not open the gate; afterFrame does. The callback runs only if the
        // gate lets the player through, so "left " in the log means that the way out was taken.
        host.gate().hold([this] { log << "left "; });
        host.afterFrame();
    }
    // The close button is given by a centre and a radius and not as one of the pad's boxes, so it
    // cannot be looked up through boxOf.
    Vec2 keyAt(Key k) const {
        return k == Key::Close ? gate::layout().closeCentre : gate::layout().boxOf(k).getCenter();
    }
    // Both halves of a tap must go to the same side, even when lifting the finger shuts the gate.
    // The result is true when the gate took the tap and false when it was left to the game.
    bool tap(Key k) {
        const bool began = host.takeTouch(Phase::Began, keyAt(k));
        const bool ended = host.takeTouch(Phase::Ended, keyAt(k));
        EXPECT_EQ(began, ended);
        return began;
    }
    // Empties the log as it reads it, so each expectation covers only what happened since the last
    // call.
    std::string take() {
        std::string s = log.str();
        log.str("");
        return s;
    }

    // The host's lambdas use the members declared above it. Keep host last, so that they are built
    // before it and destroyed after it.
    std::uint32_t next = 0;
    double clock = 0;
    std::ostringstream log;
    GateHost host;
};

TEST_F(HostTest, TheGameHasItsTouchesAndBackKeyWhileTheGateIsShut) {
    EXPECT_FALSE(host.takeTouch(Phase::Began, Vec2(100, 100)));
    EXPECT_FALSE(host.takeTouch(Phase::Moved, Vec2(110, 100)));
    EXPECT_FALSE(host.takeTouch(Phase::Ended, Vec2(110, 100)));
    EXPECT_FALSE(tap(gate::digitKey(5)));  // where the pad would be
    EXPECT_FALSE(host.takeBackKey());
    host.afterFrame();
    // A frame that ends with nothing held neither opens the gate nor pauses the game.
    EXPECT_EQ(take(), "");
}

TEST_F(HostTest, WhileTheGateIsUpTheGameIsPausedAndGetsNoTouches) {
    leaveTheGame();
    EXPECT_TRUE(host.gate().isOpen());
    EXPECT_EQ(take(), "pause ");
    EXPECT_TRUE(host.takeTouch(Phase::Began, Vec2(10, 10)));  // on the dimmed game
    EXPECT_TRUE(host.takeTouch(Phase::Ended, Vec2(10, 10)));
    EXPECT_TRUE(tap(gate::digitKey(1)));
    EXPECT_TRUE(tap(gate::digitKey(9)));
    // 3 x 3 + 10 is 19, typed as a 1 and then a 9.
    EXPECT_EQ(host.gate().typed(), "19");
    EXPECT_TRUE(tap(Key::Submit));
    // The order matters: the outcome is reported, the held way out runs, and only then does the
    // game resume.
    EXPECT_EQ(take(), "right left resume ");
    EXPECT_FALSE(host.takeTouch(Phase::Began, Vec2(10, 10)));
}

struct EndCase {
    const char* what;
    std::vector<Key> taps;
    // When set, the back key is pressed after the taps, and the gate must take it.
    bool back;
    const char* log;
};

TEST_F(HostTest, OnlyTheRightAnswerLetsThePlayerLeave) {
    const EndCase cases[] = {
        {"the right answer",
         {gate::digitKey(1), gate::digitKey(9), Key::Submit},
         false,
         "right left resume "},
        {"a wrong one", {gate::digitKey(1), gate::digitKey(6), Key::Submit}, false, "wrong resume "},
        {"the close button", {gate::digitKey(9), Key::Close}, false, "closed resume "},
        {"the back key", {gate::digitKey(9)}, true, "back resume "},
    };
    for (const EndCase& c : cases) {
        // Without this the second pass would ask 4 x 4 + 11, which is 27, and the cases would no
        // longer share one question.
        next = 0;  // 3 x 3 + 10 each time
        leaveTheGame();
        // Discards the "pause " of the gate opening, so the cases list only what follows it.
        take();
        for (Key k : c.taps) EXPECT_TRUE(tap(k)) << c.what;
        if (c.back) {
            EXPECT_TRUE(host.takeBackKey()) << c.what;
        }
        EXPECT_EQ(take(), c.log) << c.what;
        EXPECT_FALSE(host.gate().isOpen()) << c.what;
    }
}

TEST_F(HostTest, ATouchTheGameHadWhenTheGateCameUpIsCancelledWhereItWasAndGoesNowhere) {
    EXPECT_FALSE(host.takeTouch(Phase::Began, Vec2(300, 200)));
    EXPECT_FALSE(host.takeTouch(Phase::Moved, Vec2(310, 210)));
    leaveTheGame();  // the game opened a link on that touch
    // The cancel carries the last place the finger was seen, (310, 210), not where it came down,
    // and it reaches the game before the pause does.
    EXPECT_EQ(take(), "cancel(310,210) pause ");
    // The rest of it: no key, even lifted over one.
    EXPECT_TRUE(host.takeTouch(Phase::Moved, keyAt(Key::Close)));
    // The gate takes the rest of this touch but does not pass it to the pad, so lifting over the
    // close button leaves the gate open.
    EXPECT_TRUE(host.takeTouch(Phase::Ended, keyAt(Key::Close)));
    EXPECT_TRUE(host.gate().isOpen());
    EXPECT_EQ(take(), "");
}

TEST_F(HostTest, AFingerOnThePadWhenTheGateClosesStaysOffTheGame) {
    leaveTheGame();
    EXPECT_TRUE(host.takeTouch(Phase::Began, keyAt(gate::digitKey(4))));
    // The back key shuts the gate while the finger is still down. The touch began on the gate and
    // stays with it until it ends; only the next one goes to the game.
    EXPECT_TRUE(host.takeBackKey());
    EXPECT_TRUE(host.takeTouch(Phase::Moved, Vec2(20, 20)));
    EXPECT_TRUE(host.takeTouch(Phase::Ended, Vec2(20, 20)));
    EXPECT_FALSE(host.takeTouch(Phase::Began, Vec2(20, 20)));
}

TEST_F(HostTest, TheGameStaysPausedUntilBothTheGateAndTheBackgroundAreGone) {
    host.setBackground(true);
    EXPECT_EQ(take(), "pause ");
    leaveTheGame();  // (the window's gate over a hidden game)
    host.setBackground(false);
    // The window is back but the gate is still up, so nothing is logged. The hook is called when
    // the game's state changes, not once for each cause.
    EXPECT_EQ(take(), "");
    host.setBackground(true);
    EXPECT_TRUE(host.takeBackKey());
    // Now the gate goes first while the game is in the background, so the outcome is reported
    // without a resume.
    EXPECT_EQ(take(), "back ");
    host.setBackground(false);
    EXPECT_EQ(take(), "resume ");
}

TEST_F(HostTest, ALockedGateNeverOpensAndNeverPausesTheGame) {
    for (int i = 0; i < gate::kWrongAnswersToLock; ++i) {
        leaveTheGame();
        // A lone 1 is a wrong answer, to 19 for instance. The clock stays at 0 throughout, so the
        // lock begins at time 0.
        tap(gate::digitKey(1));
        tap(Key::Submit);
    }
    take();
    leaveTheGame();
    EXPECT_FALSE(host.gate().isOpen());
    // A locked gate reports the attempt at once; the way out is not taken and the game is not
    // paused.
    EXPECT_EQ(take(), "locked ");
    // Exactly kLockSeconds after the lock began it is already over, so the limit itself counts as
    // unlocked.
    clock = gate::kLockSeconds;
    leaveTheGame();
    EXPECT_TRUE(host.gate().isOpen());
    EXPECT_EQ(take(), "pause ");
}

// Records every link it is asked to open.
struct Links : engine::UrlOpener {
    void openUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

TEST(GatedUrlOpener, TheRightAnswerOpensExactlyTheOneLinkAndNothingElseOpensAny) {
    struct Case {
        const char* answer;  // digits, "close" or "back"; the question is 3 x 3 + 10
        std::vector<std::string> opened;
    };
    const Case cases[] = {{"19", {"https://example.org/apps"}}, {"18", {}}, {"close", {}}, {"back", {}}};
    for (const Case& c : cases) {
        // With every number 0 the question is 19 in each case, and the clock stands still.
        gate::ParentalGate g([] { return 0u; }, [] { return 0.0; });
        Links browser, witness;
        gate::GatedUrlOpener urls(g, &browser, &witness);
        urls.openUrl("https://example.org/apps");
        EXPECT_EQ(witness.opened.size(), 1u) << c.answer << ": the witness hears of it at once";
        EXPECT_TRUE(browser.opened.empty()) << c.answer << ": nothing opens before the gate";
        // The link is only held until this update, which opens the gate for it.
        g.update();
        ASSERT_TRUE(g.isOpen()) << c.answer;
        const std::string answer = c.answer;
        if (answer == "close") {
            g.close();
        } else if (answer == "back") {
            g.back();
        } else {
            for (char d : answer) g.pressDigit(d - '0');
            g.submit();
        }
        EXPECT_EQ(browser.opened, c.opened) << c.answer;
        // A further update would bring out a link that was still held after the gate had closed.
        g.update();
        EXPECT_EQ(browser.opened, c.opened) << c.answer << ": and never later";
    }
}

}  // namespace
