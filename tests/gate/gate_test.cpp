// The gate's machine: its questions, and the table of plays it shares with
// the Java machine (gate_scenarios.h).

#include "gate/parental_gate.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>

#include "tests/gate/gate_scenarios.h"

namespace {

using gate::ParentalGate;

// Plays one scenario's steps on a C++ gate; the log as the table writes it.
std::string play(const gatetest::Scenario& s) {
    std::size_t next = 0;
    double clock = 0;
    bool outOfNumbers = false;
    ParentalGate g(
        [&]() -> std::uint32_t {
            if (next < s.random.size()) return s.random[next++];
            outOfNumbers = true;
            return 0;
        },
        [&] { return clock; });
    std::vector<std::string> log;
    g.onReport = [&](const gate::Report& r) {
        if (r.outcome == gate::Outcome::Locked) {
            log.push_back("locked");
        } else {
            log.push_back(std::string(gate::outcomeName(r.outcome)) + " " + r.question +
                          (r.answer.empty() ? "" : " = " + r.answer));
        }
    };
    std::istringstream steps(s.steps);
    for (std::string step; std::getline(steps, step, ';');) {
        std::istringstream words(step);
        std::string verb, arg;
        words >> verb >> arg;
        if (verb == "hold") {
            g.hold([&log, arg] { log.push_back("open " + arg); });
        } else if (verb == "update") {
            const bool wasOpen = g.isOpen();
            g.update();
            if (!wasOpen && g.isOpen()) log.push_back("ask " + g.question().digits());
        } else if (verb == "digit") {
            g.pressDigit(std::stoi(arg));
        } else if (verb == "erase") {
            g.erase();
        } else if (verb == "submit") {
            g.submit();
        } else if (verb == "close") {
            g.close();
        } else if (verb == "back") {
            g.back();
        } else if (verb == "wait") {
            clock += std::stod(arg);
        } else {
            ADD_FAILURE() << "unknown step '" << step << "' in: " << s.what;
        }
    }
    EXPECT_FALSE(outOfNumbers) << "the scenario needs more random numbers: " << s.what;
    std::string joined;
    for (const std::string& e : log) joined += (joined.empty() ? "" : ", ") + e;
    return joined;
}

TEST(ParentalGate, PlaysEveryScenarioOfTheSharedTable) {
    for (const gatetest::Scenario& s : gatetest::kScenarios) EXPECT_EQ(play(s), s.log) << s.what;
}

TEST(ParentalGate, TheLockCountsDownAMinuteOfTheGivenClock) {
    double clock = 100;
    ParentalGate g([] { return 0u; }, [&] { return clock; });
    for (int i = 0; i < gate::kWrongAnswersToLock; ++i) {
        EXPECT_FALSE(g.isLocked());
        g.hold([] {});
        g.update();
        g.pressDigit(1);
        g.submit();
    }
    EXPECT_TRUE(g.isLocked());
    EXPECT_DOUBLE_EQ(g.lockSecondsLeft(), 60);
    clock = 145;
    EXPECT_DOUBLE_EQ(g.lockSecondsLeft(), 15);
    clock = 160;
    EXPECT_FALSE(g.isLocked());
    EXPECT_DOUBLE_EQ(g.lockSecondsLeft(), 0);
}

TEST(ParentalGate, AWayOutThatHoldsAnotherGetsAGateOfItsOwn) {
    ParentalGate g([] { return 0u; }, [] { return 0.0; });
    int opened = 0;
    g.hold([&] {
        ++opened;
        g.hold([&] { opened += 10; });
    });
    g.update();
    g.pressDigit(9);
    g.submit();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(g.isOpen());
    g.update();
    ASSERT_TRUE(g.isOpen());
    g.pressDigit(9);
    g.submit();
    EXPECT_EQ(opened, 11);
}

struct QuestionCase {
    int left, right;
    const char* digits;
    const char* words;
    int answer;
};

TEST(Question, ReadsInDigitsAndInWords) {
    const QuestionCase cases[] = {
        {7, 8, "7 x 8", "seven times eight", 56},
        {3, 9, "3 x 9", "three times nine", 27},
        {4, 5, "4 x 5", "four times five", 20},
        {6, 6, "6 x 6", "six times six", 36},
    };
    for (const QuestionCase& c : cases) {
        const gate::Question q{c.left, c.right};
        EXPECT_EQ(q.digits(), c.digits);
        EXPECT_EQ(q.words(), c.words);
        EXPECT_EQ(q.answer(), c.answer);
    }
}

TEST(Question, EveryPairOfFactorsFromThreeToNineComesUpAboutAsOftenAndNoOther) {
    std::mt19937 numbers(7);
    std::map<std::pair<int, int>, int> seen;
    constexpr int kDraws = 49 * 200;
    for (int i = 0; i < kDraws; ++i) {
        const gate::Question q =
            gate::Question::draw([&numbers] { return static_cast<std::uint32_t>(numbers()); });
        ASSERT_TRUE(q.left >= 3 && q.left <= 9 && q.right >= 3 && q.right <= 9) << q.digits();
        ++seen[{q.left, q.right}];
    }
    EXPECT_EQ(seen.size(), 49u);
    for (const auto& [pair, count] : seen) {
        EXPECT_GT(count, 140) << pair.first << " x " << pair.second;
        EXPECT_LT(count, 260) << pair.first << " x " << pair.second;
    }
}

}  // namespace
